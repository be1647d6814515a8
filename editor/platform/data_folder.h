#pragma once

#include <filesystem>
#include <optional>

namespace rivetbench::platform {

// Where the files shipped with the programs (dat/, images/, kx_news.htm, help/, the sample) are.
struct DataFolder {
    std::filesystem::path path;
    // True for an installed program: path belongs to the package, and nothing is ever written
    // there, even when the user could (an install under the user's own prefix, or root).
    bool installed = false;
};

// The folder of the running executable, whatever the working folder is.
std::filesystem::path executableFolder();

// For a program in executableFolder: ../share/rivetbench when that exists (installed as bin/ and
// share/), else the executable's folder itself (the build tree, or a copy run from one folder).
DataFolder dataFolderFor(const std::filesystem::path& executableFolder);

// dataFolderFor(executableFolder()): every program finds every data file through this.
DataFolder dataFolder();

// What the editor launches, where the build tree and an install put it; nullopt when it is not
// there. The help (Rivetbench.chm where Windows can show it, else Rivetbench.html) and the Wine helper
// lie in the data folder, with the other shipped files; News is a program beside the editor.
inline constexpr const char* kWineHelperName = "rivetbench-wine-helper.exe";
std::optional<std::filesystem::path> helpFile(const std::filesystem::path& dataFolder);
std::optional<std::filesystem::path> newsProgram(const std::filesystem::path& executableFolder);
std::optional<std::filesystem::path> wineHelper(const std::filesystem::path& dataFolder);

} // namespace rivetbench::platform
