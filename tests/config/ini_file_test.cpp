#include "editor/config/file_io.h"
#include "editor/config/ini_file.h"
#include "tests/reset_at_end.h"
#include "tests/scratch_folder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using rivetbench::config::TIniFile;

namespace {

class IniFile : public ::testing::Test {
  protected:
    rivetbench::test::ScratchFolder scratch{"ini"};
    fs::path folder = scratch.path();
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(IniFile, MissingFileReadsEmptyAndIsCreatedByTheFirstUpdate) {
    TIniFile ini(folder / "Rivetbench.ini");
    EXPECT_EQ(ini.readString("GenSettings", "RemoveBlanks", "x"), "x");
    ini.writeString("GenSettings", "RemoveBlanks", "True");
    ini.writeInteger("WindowPos", "Left", 120);
    ASSERT_FALSE(ini.UpdateFile().has_value());
    EXPECT_EQ(contents(folder / "Rivetbench.ini"),
              "[GenSettings]\r\nRemoveBlanks=True\r\n[WindowPos]\r\nLeft=120\r\n");
    EXPECT_EQ(TIniFile(folder / "Rivetbench.ini").readInteger("WindowPos", "Left", 0), 120);
}

// A file that is there but fails to read (EIO) is never replaced by what the writes alone hold.
TEST_F(IniFile, AFileThatCouldNotBeReadIsNotReplaced) {
    const fs::path file = folder / "Rivetbench.ini";
    const std::string before = "[GenSettings]\r\nRemoveBlanks=False\r\nOther=1\r\n";
    std::ofstream(file, std::ios::binary) << before;
    rivetbench::config::setReadFault([](const fs::path&) { return EIO; });
    TIniFile ini(file);
    rivetbench::config::setReadFault(nullptr);
    ASSERT_TRUE(ini.readError().has_value());
    EXPECT_NE(ini.readError()->find("Input/output error"), std::string::npos);
    ini.writeString("GenSettings", "RemoveBlanks", "True");
    const auto failed = ini.UpdateFile();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->rfind("Unable to write to " + rivetbench::config::pathToUtf8(file), 0), 0u) << *failed;
    EXPECT_EQ(contents(file), before);
    EXPECT_FALSE(TIniFile(folder / "missing.ini").readError().has_value());
}

TEST_F(IniFile, UpdateWritesOnlyWhenChangedAndKeepsOtherLines) {
    const std::string before = "; kept\n[a]\nk = 1 ; note\n";
    std::ofstream(folder / "x.ini", std::ios::binary) << before;
    TIniFile ini(folder / "x.ini");
    ASSERT_FALSE(ini.UpdateFile().has_value());
    EXPECT_EQ(contents(folder / "x.ini"), before);
    ini.writeString("a", "k", "2");
    ASSERT_FALSE(ini.UpdateFile().has_value());
    EXPECT_EQ(contents(folder / "x.ini"), "; kept\n[a]\nk = 2\n");
    EXPECT_FALSE(ini.modified());
}

TEST_F(IniFile, RefusedWriteNamesTheFileAndLeavesItAlone) {
    std::ofstream(folder / "x.ini", std::ios::binary) << "[a]\nk=1\n";
    rivetbench::config::setTemporaryNameSource([] { return std::string("fixed"); });
    const rivetbench::test::ResetAtEnd usualNames(
        [] { rivetbench::config::setTemporaryNameSource(nullptr); });
    fs::create_directory(folder / "x.ini.fixed.tmp"); // the temporary file cannot be made
    TIniFile ini(folder / "x.ini");
    ini.writeString("a", "k", "2");
    const auto failed = ini.UpdateFile();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->rfind("Unable to write to " + (folder / "x.ini").string(), 0), 0u) << *failed;
    EXPECT_EQ(contents(folder / "x.ini"), "[a]\nk=1\n");
}

} // namespace
