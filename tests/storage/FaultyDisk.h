#pragma once

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

namespace shoal::testing {

// What the system refuses SQLite in one folder, as it would for a player who is not root. Root
// ignores file modes, and CI runs as root, so instead of modes the answers of the system calls
// that SQLite's unix file layer makes (open, write, unlink, ...) are changed for the paths in the
// folder: everything above them, SQLite's own fallbacks included, runs as on a real disk.
enum class DiskFault {
    kUnreadableFile,  // prefs.db belongs to another user, mode 600: no open at all
    kReadOnlyFile,    // prefs.db belongs to another user, mode 644: opens for reading only
    kReadOnlyFolder,  // the folder's mode is 555: nothing can be created or removed in it
    kFullDisk,        // no block is left: a write that would grow a file fails
};

class FaultyDisk {
  public:
    FaultyDisk(const std::filesystem::path& folder, DiskFault fault) {
        std::lock_guard lock(Mutex());
        if (Current() != nullptr) {
            throw std::logic_error("one faulty disk at a time");
        }
        unix_ = sqlite3_vfs_find("unix");
        if (unix_ == nullptr || unix_->iVersion < 3) {
            throw std::runtime_error("SQLite's unix file layer cannot be reached");
        }
        folder_ = std::filesystem::weakly_canonical(folder);
        fault_ = fault;
        realOpen_ = unix_->xGetSystemCall(unix_, "open");
        realWrite_ = unix_->xGetSystemCall(unix_, "write");
        realPwrite_ = unix_->xGetSystemCall(unix_, "pwrite");
        realPwrite64_ = unix_->xGetSystemCall(unix_, "pwrite64");
        realUnlink_ = unix_->xGetSystemCall(unix_, "unlink");
        Current() = this;
        Replace("open", reinterpret_cast<sqlite3_syscall_ptr>(&Open));
        Replace("write", reinterpret_cast<sqlite3_syscall_ptr>(&Write));
        Replace("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite));
        Replace("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite64));
        Replace("unlink", reinterpret_cast<sqlite3_syscall_ptr>(&Unlink));
    }
    ~FaultyDisk() {
        std::lock_guard lock(Mutex());
        unix_->xSetSystemCall(unix_, nullptr, nullptr);  // every call back to the system's
        Current() = nullptr;
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

  private:
    using OpenCall = int (*)(const char*, int, int);
    using WriteCall = ssize_t (*)(int, const void*, size_t);
    using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);
    using UnlinkCall = int (*)(const char*);

    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static FaultyDisk*& Current() {
        static FaultyDisk* current = nullptr;
        return current;
    }
    void Replace(const char* name, sqlite3_syscall_ptr call) {
        if (unix_->xGetSystemCall(unix_, name) != nullptr) {
            unix_->xSetSystemCall(unix_, name, call);
        }
    }
    bool InFolder(const char* path) const {
        return std::filesystem::weakly_canonical(std::filesystem::path(path)).parent_path() ==
               folder_;
    }
    static int Refuse(int error) {
        errno = error;
        return -1;
    }

    static int Open(const char* path, int flags, int mode) {
        FaultyDisk& disk = *Current();
        if (disk.InFolder(path)) {
            const bool main = std::filesystem::path(path).filename() == "prefs.db";
            const bool writing = (flags & O_ACCMODE) != O_RDONLY;
            switch (disk.fault_) {
                case DiskFault::kUnreadableFile:
                    if (main) {
                        return Refuse(EACCES);
                    }
                    break;
                case DiskFault::kReadOnlyFile:
                    if (main && writing) {
                        return Refuse(EACCES);
                    }
                    break;
                case DiskFault::kReadOnlyFolder:
                    if ((flags & O_CREAT) != 0 && !std::filesystem::exists(path)) {
                        return Refuse(EACCES);
                    }
                    break;
                case DiskFault::kFullDisk:
                    break;
            }
        }
        const int fd = reinterpret_cast<OpenCall>(disk.realOpen_)(path, flags, mode);
        std::lock_guard lock(disk.descriptorsMutex_);
        if (fd >= 0 && disk.InFolder(path)) {
            disk.descriptors_.insert(fd);
        } else if (fd >= 0) {
            disk.descriptors_.erase(fd);
        }
        return fd;
    }
    // On a full disk a write within the file's present size still finds its blocks.
    static bool Grows(int fd, std::size_t count, off_t offset) {
        struct stat status {};
        return fstat(fd, &status) != 0 || offset + static_cast<off_t>(count) > status.st_size;
    }
    static bool Refused(int fd, std::size_t count, off_t offset) {
        FaultyDisk& disk = *Current();
        if (disk.fault_ != DiskFault::kFullDisk) {
            return false;
        }
        std::lock_guard lock(disk.descriptorsMutex_);
        return disk.descriptors_.contains(fd) && Grows(fd, count, offset);
    }
    static ssize_t Write(int fd, const void* data, size_t count) {
        if (Refused(fd, count, lseek(fd, 0, SEEK_CUR))) {
            return Refuse(ENOSPC);
        }
        return reinterpret_cast<WriteCall>(Current()->realWrite_)(fd, data, count);
    }
    static ssize_t Pwrite(int fd, const void* data, size_t count, off_t offset) {
        if (Refused(fd, count, offset)) {
            return Refuse(ENOSPC);
        }
        return reinterpret_cast<PwriteCall>(Current()->realPwrite_)(fd, data, count, offset);
    }
    static ssize_t Pwrite64(int fd, const void* data, size_t count, off_t offset) {
        if (Refused(fd, count, offset)) {
            return Refuse(ENOSPC);
        }
        return reinterpret_cast<PwriteCall>(Current()->realPwrite64_)(fd, data, count, offset);
    }
    static int Unlink(const char* path) {
        FaultyDisk& disk = *Current();
        if (disk.fault_ == DiskFault::kReadOnlyFolder && disk.InFolder(path)) {
            return Refuse(EACCES);
        }
        return reinterpret_cast<UnlinkCall>(disk.realUnlink_)(path);
    }

    sqlite3_vfs* unix_ = nullptr;
    std::filesystem::path folder_;
    DiskFault fault_ = DiskFault::kFullDisk;
    sqlite3_syscall_ptr realOpen_ = nullptr;
    sqlite3_syscall_ptr realWrite_ = nullptr;
    sqlite3_syscall_ptr realPwrite_ = nullptr;
    sqlite3_syscall_ptr realPwrite64_ = nullptr;
    sqlite3_syscall_ptr realUnlink_ = nullptr;
    std::mutex descriptorsMutex_;  // the store's writer thread opens and writes too
    std::set<int> descriptors_;    // open in the folder
};

}  // namespace shoal::testing
