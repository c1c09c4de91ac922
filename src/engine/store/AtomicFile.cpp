// Temporary file, fsync, rename, fsync of the folder: the order is what makes a replacement
// survive a kill or a power cut at any instant.
#include "engine/store/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

std::string describe(const char* step, const std::string& path, int err) {
    return std::string(step) + " " + path + ": " + std::strerror(err);
}

std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAllAndSync(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

AtomicFile::AtomicFile(std::string path)
    : mPath(std::move(path)), mBackupPath(mPath + ".bak"), mTempPath(mPath + ".tmp"),
      mBackupTempPath(mPath + ".bak.tmp"), mDirectory(parentOf(mPath)) {}

bool AtomicFile::write(std::string_view bytes, std::string& error) const {
    // A temporary file left by a killed writer is simply truncated and reused.
    int fd = ::open(mTempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = describe("cannot create", mTempPath, errno);
        return false;
    }
    bool written = writeAllAndSync(fd, bytes);
    int writeErr = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        writeErr = errno;
    }
    if (!written) {
        error = describe("cannot write", mTempPath, writeErr);
        ::unlink(mTempPath.c_str());
        return false;
    }

    // The backup becomes a second name of the current file, then the new file takes the name:
    // at every instant the file exists, whole, old or new. The backup is a safety net only, so
    // a commit goes on without it when it cannot be made.
    ::unlink(mBackupTempPath.c_str());
    if (::link(mPath.c_str(), mBackupTempPath.c_str()) == 0) {
        if (::rename(mBackupTempPath.c_str(), mBackupPath.c_str()) != 0) ::unlink(mBackupTempPath.c_str());
    } else if (errno != ENOENT && isRegularFile(mPath)) {
        // No hard links here: between the two renames only the backup holds the old file, and
        // loading falls back to it.
        ::rename(mPath.c_str(), mBackupPath.c_str());
    }

    if (::rename(mTempPath.c_str(), mPath.c_str()) != 0) {
        error = describe("cannot rename", mTempPath, errno);
        return false;
    }
    return syncDirectory(mDirectory, error);
}

AtomicFile::ReadStatus AtomicFile::readAll(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = describe("cannot open", path, errno);
        return ReadStatus::Failed;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = describe("cannot read", path, errno);
            ::close(fd);
            bytes.clear();
            return ReadStatus::Failed;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

std::string AtomicFile::moveAside(const std::string& path, std::string& error) {
    // link() refuses an existing name, so a numbered file from an earlier mishap survives.
    for (int n = 1; n < 100000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
        } else if (errno == EEXIST) {
            continue;
        } else if (errno == ENOENT) {
            error = describe("cannot move aside", path, errno);
            return "";
        } else {
            if (exists(target)) continue;
            if (::rename(path.c_str(), target.c_str()) != 0) {
                error = describe("cannot move aside", path, errno);
                return "";
            }
        }
        std::string ignored;
        syncDirectory(parentOf(path), ignored);
        return target;
    }
    error = "no free name beside " + path;
    return "";
}

bool AtomicFile::makeDirectories(const std::string& dir, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(dir, code);
    if (code) {
        error = "cannot create folder " + dir + ": " + code.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, code)) {
        error = "not a folder: " + dir;
        return false;
    }
    return true;
}

bool AtomicFile::syncDirectory(const std::string& dir, std::string& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = describe("cannot open folder", dir, errno);
        return false;
    }
    int result = 0;
    while ((result = ::fsync(fd)) != 0 && errno == EINTR) {
    }
    int err = errno;
    ::close(fd);
    if (result != 0) {
        error = describe("cannot sync folder", dir, err);
        return false;
    }
    return true;
}

} // namespace eng
