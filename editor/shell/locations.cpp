#include "editor/shell/locations.h"

#include "editor/config/file_io.h"

#include <optional>
#include <string>
#include <system_error>

namespace rivetbench::shell {
namespace {

namespace fs = std::filesystem;
using platform::RegistryRoot;

constexpr std::string_view kFsxKey = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
constexpr std::string_view kShellFoldersKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\";

// Windows finds FSX.EXE when asked for fsx.exe; a case-sensitive file system must look.
bool holdsFsxExe(const fs::path& folder) {
    return !config::findIgnoringCase(folder, "fsx.exe", config::EntryKind::File).empty();
}

} // namespace

Locations::Locations(const platform::Registry& registry, const platform::PathMapper& paths)
    : registry_(registry), paths_(paths) {}

fs::path Locations::GetFSXPath() const {
    const auto simulatorFolder = [this](RegistryRoot root, std::string_view name) -> fs::path {
        // Stored as written: an expandable string keeps its %VARIABLES%.
        std::string folder = platform::readRegistryString(registry_, root, kFsxKey, name);
        if (!folder.empty() && folder.back() == '\\') folder.pop_back();
        if (folder.empty()) return {};
        const std::optional<fs::path> local = paths_.toLocal(folder);
        if (!local || !holdsFsxExe(*local)) return {};
        return *local;
    };
    fs::path folder = simulatorFolder(RegistryRoot::CurrentUser, "AppPath");
    if (folder.empty()) folder = simulatorFolder(RegistryRoot::LocalMachine, "SetupPath");
    return folder;
}

fs::path Locations::GetWinDocsFolder() const {
    const std::string documents =
        platform::readRegistryString(registry_, RegistryRoot::CurrentUser, kShellFoldersKey, "Personal");
    if (documents.empty()) return {};
    return paths_.toLocal(documents).value_or(fs::path());
}

fs::path Locations::GetFSDocsPath() const {
    const fs::path documents = GetWinDocsFolder();
    // Without a documents folder the name hangs off the root, as Windows gives for a bare "\".
    return (documents.empty() ? fs::path("/") : documents) / "Flight Simulator X Files";
}

} // namespace rivetbench::shell
