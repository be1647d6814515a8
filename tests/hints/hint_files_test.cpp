#include "editor/config/catalogue.h"
#include "editor/config/file_io.h"
#include "editor/hints/hint_files.h"
#include "tests/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <string>

using namespace rivetbench;
using hints::HintChange;
using hints::HintFolders;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A program's dat/ folder and a user's folder of the test's own.
class HintFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root = scratch.path();
        shipped = root / "program" / "dat";
        user = root / "user" / "dat";
        fs::create_directories(shipped);
    }
    rivetbench::test::ScratchFolder scratch{"hints"};
    fs::path note(const char* name) const { return shipped / (std::string(name) + ".hnt"); }

    fs::path root, shipped, user;
};

} // namespace

// Every rule, and what must not match: prefixes compare case-sensitively and from the first
// character, names compare whole.
TEST(HintFamilies, FirstMatchingRuleNamesTheFile) {
    const struct {
        const char* caption;
        const char* file; // nullptr: no rule
    } cases[] = {
        {"Propeller No. 2", "Propeller No"},
        {"Engine No. 1", "Engine No"},
        {"Engine No", "Engine No"},
        {"Thrust Angle Engine No. 3", "Thrust Angle Engine"},
        {"Direction Indicator - 1", "Direction Indicator"},
        {"Induction Compass - 1", "Induction Compass"},
        {"Attitude Indicator - 2", "Attitude Indicator"},
        {"Altimeter - 1", "Altimeter"},
        {"Airspeed Indicator - 1", "Airspeed Indicator"},
        {"Turn Indicator - 1", "Turn Indicator"},
        {"Smoke - 4", "Smoke"},
        {"Light - 6", "Light"},
        {"Light - Beacon", "Light"},
        {"Contact Point - 1", "Contact Point"},
        {"Compass - 1", "Compass"},
        {"Pitot Heat (Elec)", "Pitot Heat (Elec)"},
        {"Variometer - 1", "Variometer"},
        {"Anemometer - 1", "Anemometer"},
        {"Anemometer Pump", "Anemometer"},
        {"Tank 3", "Tank"},
        {"Flaps Position - 2", "Flaps Position"},
        {"Exit No. 1", "Exit"},
        {"Exit Rate No. 1", "Exit Rate"},
        {"Station Load - 3", "Station Load"},
        {"Station Name - 3", "Station Name"},
        {"Wake", "Effect"},
        {"Wheel Wet Spray", "Effect"},
        {"Engine Fire", "Effect"},
        {"Startup", "Effect"},
        {"Center 1", "Fuel Tank"},
        {"External 2", "Fuel Tank"},
        {"Right Tip", "Fuel Tank"},
        // No rule.
        {"Light", nullptr},
        {"Light-1", nullptr},
        {"Tank", nullptr},
        {"Tanks 3", nullptr},
        {" Engine No. 1", nullptr},
        {" Wake", nullptr},
        {"engine No. 1", nullptr},
        {"Wakes", nullptr},
        {"Center 4", nullptr},
        {"Engine Fire Extinguisher", nullptr},
        {"Engin", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto family = hints::familyHintName(c.caption);
        if (c.file)
            EXPECT_EQ(family, std::string_view(c.file)) << c.caption;
        else
            EXPECT_EQ(family, std::nullopt) << c.caption;
    }
}

TEST_F(HintFiles, OwnFileFirstThenFamilyThenOwnMissingFile) {
    writeAll(note("Anemometer"), "wind");
    writeAll(note("Tank"), "ballast");
    writeAll(note("Effect"), "effect");
    writeAll(note("Light - Beacon"), "beacon");
    const HintFolders folders{shipped, {}};
    const struct {
        const char* caption;
        fs::path expected;
    } cases[] = {
        {"Anemometer Pump", note("Anemometer")},
        {"Tank 3", note("Tank")},
        {"Engine Fire", note("Effect")},
        {"Light - Beacon", note("Light - Beacon")}, // its own file wins over the lights' family
        {"Light - 2", note("Light")},               // a family file is not tested for existence
        {"Light", note("Light")},                   // no rule: its own, missing, file
        {" Tank 3", shipped / " Tank 3.hnt"},
        {"Max Gross Weight", note("Max Gross Weight")},
    };
    for (const auto& c : cases) {
        const hints::HintFile hint = hints::SetTheHintPath(c.caption, folders);
        EXPECT_EQ(hint.read, c.expected) << c.caption;
        EXPECT_EQ(hint.write, c.expected) << c.caption;
    }

    writeAll(note("Anemometer Pump"), "pump");
    EXPECT_EQ(hints::SetTheHintPath("Anemometer Pump", folders).read, note("Anemometer Pump"));
    EXPECT_EQ(hints::LoadTheHint(hints::SetTheHintPath("Anemometer Pump", folders)), "pump");
    EXPECT_EQ(hints::LoadTheHint(hints::SetTheHintPath("Light - 2", folders)), std::nullopt);
}

// An installed program: the user's copy wins; changes and backups go to the user's folder.
TEST_F(HintFiles, UserFolderNoteWinsOverTheShippedOne) {
    writeAll(note("Engine No"), "shipped");
    const HintFolders folders{shipped, user};
    hints::HintFile hint = hints::SetTheHintPath("Engine No. 2", folders);
    EXPECT_EQ(hint.read, note("Engine No"));
    EXPECT_EQ(hint.write, user / "Engine No.hnt");
    EXPECT_EQ(hint.backup(), user / "Engine No.hnt.bak");

    ASSERT_TRUE(hints::saveHint(hint, "mine\r\n").ok());
    EXPECT_EQ(readAll(note("Engine No")), "shipped");
    EXPECT_EQ(readAll(user / "Engine No.hnt.bak"), "shipped");
    hint = hints::SetTheHintPath("Engine No. 1", folders);
    EXPECT_EQ(hint.read, user / "Engine No.hnt");
    EXPECT_EQ(hints::LoadTheHint(hint), "mine\r\n");

    // A caption's own file counts in either folder.
    writeAll(user / "Anemometer Pump.hnt", "pump");
    EXPECT_EQ(hints::SetTheHintPath("Anemometer Pump", folders).read, user / "Anemometer Pump.hnt");

    // Restore brings the shipped text back; the user's copy goes, so the shipped note shows again.
    ASSERT_TRUE(hints::restoreHint(hint).ok());
    EXPECT_FALSE(fs::exists(user / "Engine No.hnt.bak"));
    EXPECT_FALSE(fs::exists(user / "Engine No.hnt"));
    EXPECT_EQ(hints::LoadTheHint(hints::SetTheHintPath("Engine No. 1", folders)), "shipped");
    EXPECT_EQ(readAll(note("Engine No")), "shipped");
}

TEST_F(HintFiles, SaveKeepsTheFirstBackupAndRestorePutsItBack) {
    writeAll(note("Exit"), "original");
    const hints::HintFile hint = hints::SetTheHintPath("Exit No. 1", {shipped, {}});
    EXPECT_FALSE(hints::hasBackup(hint));
    EXPECT_EQ(hints::restoreHint(hint).outcome, HintChange::Outcome::NoBackup);

    ASSERT_TRUE(hints::saveHint(hint, "first").ok());
    ASSERT_TRUE(hints::saveHint(hint, "second").ok());
    EXPECT_EQ(readAll(note("Exit")), "second");
    EXPECT_EQ(readAll(shipped / "Exit.hnt.bak"), "original");

    ASSERT_TRUE(hints::restoreHint(hint).ok());
    EXPECT_EQ(readAll(note("Exit")), "original");
    EXPECT_FALSE(fs::exists(shipped / "Exit.hnt.bak"));
    EXPECT_EQ(hints::restoreHint(hint).outcome, HintChange::Outcome::NoBackup);
    for (const auto& entry : fs::directory_iterator(shipped)) // no temporary file left behind
        EXPECT_EQ(entry.path().filename(), "Exit.hnt");
}

// A backup that cannot be made stops the save; a restore that cannot write keeps both files. A
// folder where a replace puts its temporary file makes the write fail, even for root.
TEST_F(HintFiles, FailuresLeaveTheFilesAsTheyWere) {
    // Every temporary file gets one known name here, so that a folder standing at it blocks the write.
    struct FixedTemporaryNames {
        FixedTemporaryNames() { rivetbench::config::setTemporaryNameSource([] { return std::string("fixed"); }); }
        ~FixedTemporaryNames() { rivetbench::config::setTemporaryNameSource(nullptr); }
    } fixedNames;
    writeAll(note("Smoke"), "smoke");
    const hints::HintFile hint = hints::SetTheHintPath("Smoke - 1", {shipped, {}});

    const fs::path backupBlock = config::temporaryPathFor(hint.backup());
    fs::create_directories(backupBlock);
    HintChange change = hints::saveHint(hint, "new");
    EXPECT_EQ(change.outcome, HintChange::Outcome::BackupFailed);
    EXPECT_NE(change.detail.find("Smoke.hnt.bak"), std::string::npos) << change.detail;
    EXPECT_EQ(readAll(note("Smoke")), "smoke");
    EXPECT_FALSE(hints::hasBackup(hint));
    fs::remove(backupBlock);

    ASSERT_TRUE(hints::saveHint(hint, "new").ok());
    fs::create_directories(config::temporaryPathFor(hint.write));
    change = hints::restoreHint(hint);
    EXPECT_EQ(change.outcome, HintChange::Outcome::RestoreFailed);
    EXPECT_NE(change.detail.find("Smoke.hnt"), std::string::npos) << change.detail;
    EXPECT_EQ(readAll(note("Smoke")), "new");
    EXPECT_EQ(readAll(shipped / "Smoke.hnt.bak"), "smoke");
}

TEST(HintText, StoredWithCrLf) {
    EXPECT_EQ(hints::withCrLf("a\nb\r\nc\rd\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
}

// Every caption of the catalogue, fixed rows and numbered family rows alike, reaches a shipped
// note with some text in it.
TEST(ShippedNotes, EveryCaptionHasANote) {
    const fs::path dat = RIVETBENCH_DAT_DIR;
    std::error_code ec;
    const auto count = fs::is_directory(dat, ec)
                           ? std::distance(fs::directory_iterator(dat, ec), fs::directory_iterator())
                           : 0;
    if (count < 5) GTEST_SKIP() << "the notes are not in dat/ yet (" << count << " files)";

    std::set<std::string> captions;
    for (const config::TableDef& table : config::Catalogue::instance().tables()) {
        for (const config::RowDef& row : table.fixedRows)
            captions.emplace(row.caption);
        for (const config::FamilyDef& family : table.families)
            for (int n : {1, 2, 10})
                captions.insert(std::string(family.captionPrefix) + std::to_string(n));
    }
    for (const std::string& caption : captions) {
        const auto text = hints::LoadTheHint(hints::SetTheHintPath(caption, {dat, {}}));
        EXPECT_TRUE(text && text->find_first_not_of(" \t\r\n") != std::string::npos)
            << "no note for \"" << caption << "\"";
    }
}
