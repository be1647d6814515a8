#include "editor/shell/command_line.h"

#include <system_error>

namespace rivetbench::shell {
namespace fs = std::filesystem;

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--timing") {
            line.timing = true;
        } else if (arg == "--quit-after-show") {
            line.quitAfterShow = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            if (line.error.empty()) line.error = "unknown option " + arg;
        } else if (line.folder.empty()) {
            line.folder = arg;
        } else if (line.error.empty()) {
            line.error = "one aircraft folder at a time: " + arg;
        }
    }
    return line;
}

std::string usageText() {
    return "Usage: rivetbench [OPTION]... [FOLDER]\n"
           "Edit the aircraft.cfg of a simulator aircraft in a window.\n"
           "\n"
           "  FOLDER             the aircraft folder to open (or a file in it); without it,\n"
           "                     the folder used last\n"
           "  --help             show this help and end\n"
           "  --version          show the version and end\n"
           "  --timing           print the time from start to the shown window\n"
           "  --quit-after-show  open the window and the aircraft, print the aircraft read, and end\n";
}

std::string versionText() {
    return std::string("rivetbench ") + RIVETBENCH_VERSION + "\n";
}

fs::path aircraftFolderArgument(const std::string& given, const fs::path& base) {
    fs::path path(given);
    if (path.is_relative()) path = base / path;
    path = path.lexically_normal();
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) path = path.parent_path();
    // "folder/" names the folder too.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

} // namespace rivetbench::shell
