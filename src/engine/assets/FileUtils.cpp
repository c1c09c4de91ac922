// Asset lookup through the root and the search paths.
#include "engine/assets/FileUtils.h"

#include <fstream>
#include <sys/stat.h>

namespace eng {

namespace {
// stat follows symbolic links, so a link to a file passes, while a directory of the same name does
// not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Either side may be empty, so an unset root leaves the relative path unchanged rather than
// turning it into "/name".
std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}
} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// Search paths are joined to the root at each lookup, not when they are added, so a new root takes
// effect for them at once.
void FileUtils::setAssetRoot(const std::string& root) {
    mRoot = root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    mSearchPaths = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        mSearchPaths.insert(mSearchPaths.begin(), path);
    } else {
        mSearchPaths.push_back(path);
    }
}

// The first match wins, and the bare root is the last resort. With root "/data" and search path
// "hd", "a.png" is tried as "/data/hd/a.png", then as "/data/a.png". An absolute name skips both.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    for (const std::string& search : mSearchPaths) {
        std::string base = isAbsolutePath(search) ? search : join(mRoot, search);
        std::string candidate = join(base, filename);
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = join(mRoot, filename);
    return isRegularFile(candidate) ? candidate : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::getContents(const std::string& filename, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The size comes from the end position, so the stream must be moved back to the start before
    // reading.
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    // A short read also sets the fail state, so a partly filled buffer is never returned. An empty
    // file skips the read and succeeds.
    if (size > 0 && !in.read(out.data(), size)) {
        out.clear();
        return false;
    }
    return true;
}

// An empty result can mean a missing file, a failed read or an empty file; getContents tells
// success from failure.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string out;
    getContents(filename, out);
    return out;
}

} // namespace eng
