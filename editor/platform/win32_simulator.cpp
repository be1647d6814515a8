#include "editor/platform/win32_simulator.h"

#include <shellapi.h>

namespace rivetbench::platform::win32 {
namespace {

// Long enough for a busy simulator to answer, short enough that a hung one costs little.
constexpr UINT kTitleTimeoutMs = 1000;

} // namespace

std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

HWND findSimulatorWindow() {
    return FindWindowExW(nullptr, nullptr, L"FS98MAIN", nullptr);
}

void postCloseRequest(HWND window) {
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
}

bool setWindowTitle(HWND window, const std::wstring& title) {
    if (!window) return false;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()),
                               SMTO_ABORTIFHUNG | SMTO_BLOCK, kTitleTimeoutMs, &result) != 0;
}

void retitleWindow(const std::wstring& from, const std::wstring& to) {
    if (HWND window = FindWindowW(nullptr, from.c_str())) setWindowTitle(window, to);
}

ShellLauncher::~ShellLauncher() {
    if (last_) CloseHandle(last_);
}

bool ShellLauncher::start(const std::wstring& program, const std::wstring& parameters, HWND owner) {
    if (last_) {
        CloseHandle(last_);
        last_ = nullptr;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // No message box of the shell's own: the editor says what failed (and under Wine a box nobody
    // sees would hold the helper up).
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOW;
    const bool started = ShellExecuteExW(&info) != FALSE;
    last_ = info.hProcess;
    return started;
}

} // namespace rivetbench::platform::win32
