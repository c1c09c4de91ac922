// Access to the packaged assets: an asset root, search paths, and byte reads. Absolute paths are
// used as they are.
#pragma once

#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    // The folder that relative asset paths start from; search paths are tried inside it in order.
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return mRoot; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return mSearchPaths; }

    // The real path of an asset, or "" when no such file exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    // False (and `out` empty) when the file is missing or unreadable.
    bool getContents(const std::string& filename, std::string& out) const;
    std::string getStringFromFile(const std::string& filename) const;

private:
    FileUtils() = default;
    std::string mRoot;
    std::vector<std::string> mSearchPaths;
};

} // namespace eng
