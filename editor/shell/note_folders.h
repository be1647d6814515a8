#pragma once

#include "editor/hints/hint_files.h"

#include <filesystem>

namespace rivetbench::shell {

// The program folder's dat/ holds the shipped notes. Where it cannot take new files, or belongs to
// an installed program, changed notes and their backups go to dat/ in the user's data folder instead.
hints::HintFolders noteFolders(const std::filesystem::path& programFolder,
                               const std::filesystem::path& userDataFolder, bool installed = false);

} // namespace rivetbench::shell
