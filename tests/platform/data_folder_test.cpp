#include "editor/platform/data_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using rivetbench::platform::dataFolderFor;
using rivetbench::platform::executableFolder;
using rivetbench::platform::helpFile;
using rivetbench::platform::newsProgram;
using rivetbench::platform::wineHelper;

namespace {

TEST(DataFolder, IsShareBesideBinWhenInstalledElseTheExecutablesFolder) {
    const fs::path root = fs::temp_directory_path() / ("rivetbench-data-" + std::to_string(std::random_device{}()));
    struct Case {
        const char* name;
        std::vector<const char*> folders; // made under root
        const char* file;                 // made under root too, unless empty
        const char* executable;
        const char* expected;
        bool installed;
    };
    const std::vector<Case> cases{
        {"installed", {"usr/bin", "usr/share/rivetbench"}, "", "usr/bin", "usr/share/rivetbench", true},
        {"build tree", {"build/dat", "build/images"}, "", "build", "build", false},
        {"bin without share", {"opt/bin", "opt/share/other"}, "", "opt/bin", "opt/bin", false},
        {"rivetbench is a file", {"x/bin", "x/share"}, "x/share/rivetbench", "x/bin", "x/bin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* f : c.folders)
            fs::create_directories(root / c.name / f);
        if (*c.file) std::ofstream(root / c.name / c.file) << "not a folder";
        const auto found = dataFolderFor(root / c.name / c.executable);
        EXPECT_EQ(found.path, root / c.name / c.expected);
        EXPECT_EQ(found.installed, c.installed);
    }
    fs::remove_all(root);
}

TEST(DataFolder, ExecutableFolderHoldsTheRunningProgram) {
    const fs::path folder = executableFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::exists(folder / "platform_tests") || fs::exists(folder / "platform_tests.exe")) << folder;
}

// As installed: the help and the Wine helper with the data, News beside the editor; each found
// where it is put, none where it is not.
TEST(DataFolder, LaunchedFilesFoundWhereTheInstallPutsThem) {
    const fs::path root = fs::temp_directory_path() / ("rivetbench-launch-" + std::to_string(std::random_device{}()));
    const fs::path bin = root / "usr" / "bin", share = root / "usr" / "share" / "rivetbench";
    fs::create_directories(bin);
    fs::create_directories(share);
    EXPECT_FALSE(helpFile(share));
    EXPECT_FALSE(newsProgram(bin));
    EXPECT_FALSE(wineHelper(share));

#ifdef _WIN32
    const char* news = "news.exe";
#else
    const char* news = "news";
#endif
    std::ofstream(share / "Rivetbench.html") << "<html></html>";
    std::ofstream(share / "rivetbench-wine-helper.exe") << "MZ";
    std::ofstream(bin / news) << "#!";
    fs::create_directories(share / news); // a folder of that name is no program
    const auto data = dataFolderFor(bin);
    EXPECT_EQ(helpFile(data.path), share / "Rivetbench.html");
    EXPECT_EQ(wineHelper(data.path), share / "rivetbench-wine-helper.exe");
    EXPECT_EQ(newsProgram(bin), bin / news);
    EXPECT_FALSE(newsProgram(share));
    EXPECT_FALSE(helpFile(bin));
#ifdef _WIN32
    std::ofstream(share / "Rivetbench.chm") << "ITSF";
    EXPECT_EQ(helpFile(share), share / "Rivetbench.chm"); // the compiled help first, where Windows shows it
#endif
    fs::remove_all(root);
}

} // namespace
