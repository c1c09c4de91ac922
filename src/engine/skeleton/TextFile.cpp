// Whole-file reads for the skeleton and atlas readers.
#include "engine/skeleton/TextFile.h"

#include <fstream>
#include <sstream>

namespace eng::skeleton {

bool readTextFile(const std::string& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace eng::skeleton
