#include "editor/platform/data_folder.h"

#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace rivetbench::platform {
namespace fs = std::filesystem;

fs::path executableFolder() {
    std::error_code ec;
#ifdef _WIN32
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length > 0 && length < std::size(buffer)) return fs::path(std::wstring(buffer, length)).parent_path();
    return fs::current_path(ec);
#else
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : self.parent_path();
#endif
}

DataFolder dataFolderFor(const fs::path& executableFolder) {
    std::error_code ec;
    const fs::path shared = (executableFolder / ".." / "share" / "rivetbench").lexically_normal();
    if (fs::is_directory(shared, ec)) return {shared, true};
    return {executableFolder, false};
}

DataFolder dataFolder() {
    return dataFolderFor(executableFolder());
}

namespace {

std::optional<fs::path> fileIn(const fs::path& folder, const char* name) {
    std::error_code ec;
    if (fs::is_regular_file(folder / name, ec)) return folder / name;
    return std::nullopt;
}

} // namespace

std::optional<fs::path> helpFile(const fs::path& dataFolder) {
#ifdef _WIN32
    if (auto chm = fileIn(dataFolder, "Rivetbench.chm")) return chm;
#endif
    return fileIn(dataFolder, "Rivetbench.html");
}

std::optional<fs::path> newsProgram(const fs::path& executableFolder) {
#ifdef _WIN32
    return fileIn(executableFolder, "news.exe");
#else
    return fileIn(executableFolder, "news");
#endif
}

std::optional<fs::path> wineHelper(const fs::path& dataFolder) {
    return fileIn(dataFolder, kWineHelperName);
}

} // namespace rivetbench::platform
