#include "editor/save/folder_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace rivetbench::save {
namespace {

std::string programName() {
#if defined(__GLIBC__)
    return program_invocation_short_name;
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    return getprogname();
#else
    return "rivetbench";
#endif
}

std::string holderOf(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    std::string text;
    if (fd >= 0) {
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) text.assign(buffer, static_cast<std::size_t>(n));
        ::close(fd);
    }
    return describeLockOwner(text).value_or("another program");
}

bool sameFile(int fd, const std::filesystem::path& file) {
    struct stat mine {
    }, named{};
    return ::fstat(fd, &mine) == 0 && ::lstat(file.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
           mine.st_ino == named.st_ino;
}

} // namespace

FolderLock::FolderLock(std::filesystem::path folder) : folder_(std::move(folder)) {}

FolderLock::~FolderLock() {
    release();
}

std::optional<std::string> FolderLock::take(std::chrono::milliseconds wait) {
    release();
    const std::filesystem::path path = file();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Never through a link planted at the name. A lock file another user left behind may be
        // opened for reading only: flock needs no more.
        const bool late = std::chrono::steady_clock::now() >= deadline;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Readable by every user who may save here, whatever the creator's umask.
        if (fd >= 0) (void)::fchmod(fd, 0644);
        if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            struct stat there {};
            if (::lstat(path.c_str(), &there) != 0 && (err == EACCES || err == EROFS)) {
                // A folder this user may not create files in: no save of ours can make its
                // temporary file there either, so nothing needs guarding (an aircraft.cfg linked
                // from a folder it may write still saves, unlocked, as before).
                return std::nullopt;
            }
            // A lock file just made by another user, not yet readable by all: it soon is.
            if (err == EACCES && !late) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            return std::string("lock: ") + std::strerror(err);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before us removes the file as it lets go: a lock on a file no longer at
            // the name guards nothing, so start again on the new one.
            if (!sameFile(fd, path)) {
                ::close(fd);
                continue;
            }
            const std::string owner = lockOwnerText(programName(), static_cast<std::uint64_t>(::getpid()));
            if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, owner.data(), owner.size(), 0) < 0) {
                // Only the message of a waiting save lacks the name then.
            }
            handle_ = fd;
            held_ = true;
            return std::nullopt;
        }
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK && err != EINTR) {
            // A file system that keeps no locks (some network shares): save unlocked, as before;
            // the check just before the replace still catches a change made meanwhile.
            if (err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS) {
                ::unlink(path.c_str());
                return std::nullopt;
            }
            return std::string("lock: ") + std::strerror(err);
        }
        if (late) return holderOf(path) + " is saving this aircraft; try again when it has finished";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void FolderLock::release() {
    if (handle_ < 0) return;
    const int fd = static_cast<int>(handle_);
    // Removed while still held, so that no one takes a lock on a file about to go.
    if (sameFile(fd, file())) ::unlink(file().c_str());
    ::close(fd);
    handle_ = -1;
    held_ = false;
}

} // namespace rivetbench::save
