// Crash-safe replacement of one small file: the new bytes go to a temporary file beside it, are
// synced to disk, and take the file's place by rename, so a reader sees the old or the new file
// whole, never a mix. The replaced file is kept as a backup. POSIX only; no exceptions.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
public:
    // `path` is the file itself; the temporary file and the backup live in the same folder, named
    // path + ".tmp" and path + ".bak" (rename only works within one file system).
    explicit AtomicFile(std::string path);

    const std::string& path() const { return mPath; }
    const std::string& backupPath() const { return mBackupPath; }

    // Replaces the file by `bytes`. Order: write and fsync the temporary file; turn the current
    // file into the backup (a hard link renamed over the old backup, so the file itself never
    // goes missing; a plain rename where the file system has no hard links); rename the
    // temporary file over the file; fsync the folder. The backup is best effort: a commit does
    // not fail for want of it. On failure returns false with the reason in `error`, and the
    // file is still the old one, or missing with the backup holding it.
    bool write(std::string_view bytes, std::string& error) const;

    enum class ReadStatus { Ok, Missing, Failed };
    // Reads a whole file. Failed carries the reason in `error`.
    static ReadStatus readAll(const std::string& path, std::string& bytes, std::string& error);

    // Renames `path` to path + ".corrupt-<n>" with the smallest n >= 1 not taken; an existing
    // file is never replaced. Returns the new path, or "" (with `error`) when it cannot.
    static std::string moveAside(const std::string& path, std::string& error);

    // Creates `dir` and its missing parents.
    static bool makeDirectories(const std::string& dir, std::string& error);

private:
    static bool syncDirectory(const std::string& dir, std::string& error);

    std::string mPath;
    std::string mBackupPath;
    std::string mTempPath;
    std::string mBackupTempPath;
    std::string mDirectory;
};

} // namespace eng
