// Whole-file reads for the skeleton readers, through the engine's asset access (asset root and
// search paths; absolute paths as they are).
#pragma once

#include <string>

namespace eng::skeleton {

// False (and `out` empty) when the file cannot be read; logs nothing, callers do.
bool readTextFile(const std::string& path, std::string& out);

// The folder part of a path ("a/b/c.atlas" -> "a/b"), "" when there is none.
std::string folderOf(const std::string& path);

} // namespace eng::skeleton
