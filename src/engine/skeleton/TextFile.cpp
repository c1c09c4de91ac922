// Whole-file reads for the skeleton and atlas readers.
#include "engine/skeleton/TextFile.h"

#include "engine/assets/FileUtils.h"

namespace eng::skeleton {

bool readTextFile(const std::string& path, std::string& out) {
    return FileUtils::getInstance().getContents(path, out);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace eng::skeleton
