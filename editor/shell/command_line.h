#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rivetbench::shell {

// What the editor was started with. Qt's own options (-platform, -style...) are taken out by the
// application object before this sees the rest.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool timing = false;        // print the time from start to the shown window
    bool quitAfterShow = false; // show the window, read the aircraft, print it and end
    std::string folder;         // the aircraft to open instead of the last one, as given
    std::string error;          // an unknown option or a second folder; empty when all was understood
};

// args without the program's own name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

std::string usageText();
std::string versionText();

// The folder a path given on the command line stands for: file managers may pass a file in the
// aircraft folder (aircraft.cfg itself) as well as the folder. Relative paths are taken from base.
std::filesystem::path aircraftFolderArgument(const std::string& given, const std::filesystem::path& base);

} // namespace rivetbench::shell
