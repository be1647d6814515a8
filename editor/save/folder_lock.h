#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rivetbench::save {

// The lock every save, backup and restore of this program holds on an aircraft folder for its whole
// read, merge and replace, so that two of them (threads, processes, users) never interleave. The
// system drops it with the process that held it: a crash leaves nothing to clear by hand.
//
// It is taken on a file of its own in the aircraft folder, not on aircraft.cfg: the save replaces
// aircraft.cfg with a new file, and a lock on the old one would guard nothing. The folder is the one
// place every writer names alike (aircraft.cfg itself may be a link to elsewhere), and every user
// who may save there may create the file. Its name starts with a dot and is hidden on Windows, names
// no aircraft file and ends in no extension the simulator or this program reads; the holder removes
// it on release, so a folder listing shows it only while a save runs.
inline constexpr std::string_view kLockFileName = ".rivetbench-lock";

// How long a save waits for another one to finish before it gives up and says who holds the folder.
inline constexpr std::chrono::milliseconds kLockWait{3000};

class FolderLock {
  public:
    explicit FolderLock(std::filesystem::path folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits up to `wait` for the folder. Nothing when it is held; otherwise the reason, naming the
    // program (and its process id) that holds it, as a line for the user.
    std::optional<std::string> take(std::chrono::milliseconds wait = kLockWait);
    void release();
    bool held() const { return held_; }

    std::filesystem::path file() const { return folder_ / kLockFileName; }

  private:
    std::filesystem::path folder_;
    std::intptr_t handle_ = -1; // a file descriptor, or a Windows HANDLE
    bool held_ = false;
};

// What the holder writes into the lock file: its process id and program name.
std::string lockOwnerText(std::string_view program, std::uint64_t processId);
// The same read back, for the message: "rivetbench-cfg (process 4242)", or nothing when unreadable.
std::optional<std::string> describeLockOwner(std::string_view text);

} // namespace rivetbench::save
