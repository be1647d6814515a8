#include "editor/shell/note_folders.h"

#include "editor/shell/settings.h"

#include <system_error>

namespace rivetbench::shell {
namespace fs = std::filesystem;

hints::HintFolders noteFolders(const fs::path& programFolder, const fs::path& userDataFolder, bool installed) {
    hints::HintFolders folders{programFolder / "dat", {}};
    if (installed) {
        folders.user = userDataFolder / "dat";
        return folders;
    }
    std::error_code ec;
    // A program without notes yet may make the folder when the first note is saved.
    const bool writable = fs::is_directory(folders.shipped, ec) ? folderWritable(folders.shipped)
                                                                : folderWritable(programFolder);
    if (!writable) folders.user = userDataFolder / "dat";
    return folders;
}

} // namespace rivetbench::shell
