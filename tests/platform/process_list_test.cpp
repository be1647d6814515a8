#include "editor/platform/process_list.h"
#include "tests/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using rivetbench::platform::wineProgramRunning;

namespace {

// A made-up /proc: one process a case, its command line and environment as the kernel gives
// them (NUL-separated); an environment left out stands for one that cannot be read.
class ProcessList : public ::testing::Test {
  protected:
    rivetbench::test::ScratchFolder scratch{"proc"};
    fs::path proc = scratch.path() / "proc";
    fs::path prefix = scratch.path() / "games prefix";
    fs::path program = prefix / "drive_c" / "FSX" / "fsx.exe";
    int next = 100;

    void process(const std::vector<std::string>& arguments, const std::vector<std::string>* environment) {
        const fs::path folder = proc / std::to_string(next++);
        fs::create_directories(folder);
        std::ofstream cmdline(folder / "cmdline", std::ios::binary);
        for (const std::string& a : arguments)
            cmdline << a << '\0';
        if (!environment) return;
        std::ofstream variables(folder / "environ", std::ios::binary);
        for (const std::string& e : *environment)
            variables << e << '\0';
    }
};

TEST_F(ProcessList, FindsTheSimulatorOfThisPrefixOnly) {
    fs::create_directories(prefix);
    const std::vector<std::string> here{"HOME=/home/pilot", "WINEPREFIX=" + prefix.string()};
    const std::vector<std::string> hereWithSlash{"WINEPREFIX=" + prefix.string() + "/"};
    const std::vector<std::string> elsewhere{"HOME=/home/pilot", "WINEPREFIX=/home/pilot/.wine-other"};
    const std::vector<std::string> home{"HOME=" + (prefix.parent_path()).string()}; // its ~/.wine
    const struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const std::vector<std::string>* environment;
        bool found;
    } cases[] = {
        {"as Wine shows it", {"C:\\FSX\\fsx.exe", "C:\\My Flights\\a.FLT"}, &here, true},
        {"other case", {"C:\\FSX\\FSX.EXE"}, &here, true},
        {"trailing slash in the prefix", {"C:\\FSX\\fsx.exe"}, &hereWithSlash, true},
        {"the loader first", {"/usr/lib/wine/wine64", program.string()}, &here, true},
        {"started by name", {"wine", "fsx"}, &here, true},
        {"environment unreadable", {"C:\\FSX\\fsx.exe"}, nullptr, true},
        {"another prefix", {"C:\\FSX\\fsx.exe"}, &elsewhere, false},
        {"the default prefix of another home", {"C:\\FSX\\fsx.exe"}, &home, false},
        {"the name only as a parameter", {"start.exe", "/exec", "fsx.exe"}, &here, false},
        {"a longer name", {"C:\\FSX\\fsx.exe.bak"}, &here, false},
        {"another program", {"C:\\windows\\system32\\notepad.exe"}, &here, false},
        {"nothing", {}, &here, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(proc);
        fs::create_directories(proc / "self"); // not a process number: passed over
        process(c.arguments, c.environment);
        EXPECT_EQ(wineProgramRunning(proc, program, prefix), c.found);
    }
}

TEST_F(ProcessList, NoProcessListNoProgramNoFind) {
    EXPECT_FALSE(wineProgramRunning(proc, program, prefix)); // no /proc at all
    const std::vector<std::string> here{"WINEPREFIX=" + prefix.string()};
    process({"C:\\FSX\\fsx.exe"}, &here);
    EXPECT_FALSE(wineProgramRunning(proc, fs::path(), prefix));
    EXPECT_TRUE(wineProgramRunning(proc, program, prefix));
}

} // namespace
