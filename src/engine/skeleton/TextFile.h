// Reads a whole data file for the skeleton readers. One place, so that asset-root lookup can be
// routed through the engine's file access when it is wired in.
#pragma once

#include <string>

namespace eng::skeleton {

// False (and `out` empty) when the file cannot be read; logs nothing, callers do.
bool readTextFile(const std::string& path, std::string& out);

// The folder part of a path ("a/b/c.atlas" -> "a/b"), "" when there is none.
std::string folderOf(const std::string& path);

} // namespace eng::skeleton
