#include "editor/config/file_io.h"
#include "editor/save/folder_lock.h"

#include <thread>
#include <windows.h>

namespace rivetbench::save {
namespace {

// The byte locked lies far past the owner's text, which others must still be able to read:
// Windows locks are mandatory for the bytes they cover.
constexpr DWORD kLockOffsetHigh = 1;

std::string programName() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return "rivetbench";
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(name.size() * 2);
    }
    return config::pathToUtf8(std::filesystem::path(name).filename());
}

std::string holderOf(const std::filesystem::path& file) {
    std::string text;
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        char buffer[512];
        DWORD n = 0;
        if (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) text.assign(buffer, n);
        CloseHandle(h);
    }
    return describeLockOwner(text).value_or("another program");
}

// Still the file at the name, and not on its way out.
bool stillNamed(HANDLE h, const std::filesystem::path& file) {
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard) ||
        standard.DeletePending)
        return false;
    BY_HANDLE_FILE_INFORMATION mine{}, named{};
    if (!GetFileInformationByHandle(h, &mine)) return false;
    HANDLE other = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (other == INVALID_HANDLE_VALUE) return false;
    const bool got = GetFileInformationByHandle(other, &named);
    CloseHandle(other);
    return got && mine.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
           mine.nFileIndexHigh == named.nFileIndexHigh && mine.nFileIndexLow == named.nFileIndexLow;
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
        const bool late = std::chrono::steady_clock::now() >= deadline;
        HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                   FILE_FLAG_OPEN_REPARSE_POINT,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD err = GetLastError();
            // A lock file its holder is deleting cannot be opened until the last handle closes.
            if ((err == ERROR_ACCESS_DENIED || err == ERROR_SHARING_VIOLATION) && !late) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            // Still refused: a folder this user may not create files in, where no save of ours can
            // make its temporary file either; nothing needs guarding.
            if (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT) return std::nullopt;
            return "lock: error " + std::to_string(err);
        }
        OVERLAPPED where{};
        where.OffsetHigh = kLockOffsetHigh;
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
            if (!stillNamed(h, path)) {
                UnlockFileEx(h, 0, 1, 0, &where);
                CloseHandle(h);
                continue;
            }
            const std::string owner = lockOwnerText(programName(), GetCurrentProcessId());
            DWORD written = 0;
            LARGE_INTEGER start{};
            if (SetFilePointerEx(h, start, nullptr, FILE_BEGIN) && SetEndOfFile(h))
                WriteFile(h, owner.data(), static_cast<DWORD>(owner.size()), &written, nullptr);
            handle_ = reinterpret_cast<std::intptr_t>(h);
            held_ = true;
            return std::nullopt;
        }
        const DWORD err = GetLastError();
        CloseHandle(h);
        if (err != ERROR_LOCK_VIOLATION && err != ERROR_IO_PENDING)
            return "lock: error " + std::to_string(err);
        if (late) return holderOf(path) + " is saving this aircraft; try again when it has finished";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void FolderLock::release() {
    if (handle_ == -1) return;
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    // Marked for deletion while still held, so that no one takes a lock on a file about to go.
    FILE_DISPOSITION_INFO gone{};
    gone.DeleteFile = TRUE;
    SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone);
    OVERLAPPED where{};
    where.OffsetHigh = kLockOffsetHigh;
    UnlockFileEx(h, 0, 1, 0, &where);
    CloseHandle(h);
    handle_ = -1;
    held_ = false;
}

} // namespace rivetbench::save
