#include "editor/shell/command_line.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace rivetbench::shell;

namespace {

TEST(CommandLine, ReadsOptionsAndOneFolderInAnyOrder) {
    struct Case {
        std::vector<std::string> args;
        bool help, version, timing, quit;
        std::string folder;
        std::string error;
    };
    const std::vector<Case> cases{
        {{}, false, false, false, false, "", ""},
        {{"--help"}, true, false, false, false, "", ""},
        {{"-h"}, true, false, false, false, "", ""},
        {{"--version"}, false, true, false, false, "", ""},
        {{"/a/b", "--timing"}, false, false, true, false, "/a/b", ""},
        {{"--quit-after-show", "My Plane"}, false, false, false, true, "My Plane", ""},
        {{"-"}, false, false, false, false, "-", ""},
        {{"--bogus", "x"}, false, false, false, false, "x", "unknown option --bogus"},
        {{"a", "b"}, false, false, false, false, "a", "one aircraft folder at a time: b"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.args);
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.timing, c.timing);
        EXPECT_EQ(line.quitAfterShow, c.quit);
        EXPECT_EQ(line.folder, c.folder);
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLine, VersionAndUsageNameTheProgram) {
    EXPECT_EQ(versionText().rfind("rivetbench ", 0), 0u);
    EXPECT_EQ(versionText().back(), '\n');
    EXPECT_NE(usageText().find("--quit-after-show"), std::string::npos);
}

// File managers hand over the folder, or a file inside it.
TEST(CommandLine, AFileStandsForItsFolder) {
    const fs::path root = fs::temp_directory_path() / ("rivetbench-cmdline-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "Sparrow");
    std::ofstream(root / "Sparrow" / "aircraft.cfg") << "[fltsim.0]\n";
    struct Case {
        std::string given;
        fs::path expected;
    };
    const std::vector<Case> cases{
        {(root / "Sparrow").string(), root / "Sparrow"},
        {(root / "Sparrow").string() + "/", root / "Sparrow"},
        {(root / "Sparrow" / "aircraft.cfg").string(), root / "Sparrow"},
        {"Sparrow", root / "Sparrow"},
        {"Sparrow/aircraft.cfg", root / "Sparrow"},
        {"Missing", root / "Missing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aircraftFolderArgument(c.given, root), c.expected) << c.given;
    fs::remove_all(root);
}

} // namespace
