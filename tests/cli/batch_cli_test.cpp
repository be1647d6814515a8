// rivetbench-cfg over several aircraft at once: check, show, get and set on named folders and on
// every aircraft below a folder, as a user runs it (no terminal, so no progress line).

#include "save/test_support.h"
#include "scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using rivetbench::test::readFile;

struct ToolRun {
    int exit = -1;
    std::string out, err;
};

std::string clean(int n) {
    return "[fltsim.0]\r\ntitle=Sparrow " + std::to_string(n) +
           "\r\ntexture=\r\n\r\n[General]\r\natc_type=SPARROW\r\n";
}

class BatchCommands : public ::testing::Test {
  protected:
    rivetbench::test::ScratchFolder dir_{"batch"};
    fs::path root() const { return dir_.path() / "SimObjects"; }

    // An aircraft folder with its texture folder, below SimObjects/Airplanes.
    fs::path aircraft(const std::string& name, const std::string& cfg) const {
        const fs::path folder = root() / "Airplanes" / name;
        dir_.write(folder / "aircraft.cfg", cfg);
        fs::create_directories(folder / "texture");
        return folder;
    }

    ToolRun run(const std::vector<std::string>& args) const {
        std::string line = "'" RIVETBENCH_CFG_TOOL "'";
        for (const std::string& a : args)
            line += " '" + a + "'";
        const fs::path out = dir_.path() / "out", err = dir_.path() / "err";
        line += " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out.string()), readFile(err.string())};
    }
};

TEST_F(BatchCommands, CheckListsEachProblemOnItsLineAndExitsOneWhenAnyIsFound) {
    const fs::path good = aircraft("Good", clean(1));
    const fs::path gap = aircraft("Gap", clean(2) + "[fltsim.2]\r\ntitle=Far\r\ntexture=\r\n");
    const ToolRun ok = run({"check", good.string()});
    EXPECT_EQ(ok.exit, 0) << ok.err;
    EXPECT_EQ(ok.out, "");

    const ToolRun bad = run({"check", good.string(), gap.string()});
    EXPECT_EQ(bad.exit, 1) << bad.err;
    EXPECT_NE(
        bad.out.find((gap / "aircraft.cfg").string() + ":7: variation gap: The variations skip [fltsim.1]"),
        std::string::npos)
        << bad.out;
    EXPECT_NE(bad.out.find("Checked 2 aircraft: 1 problem in 1."), std::string::npos) << bad.out;

    const ToolRun json = run({"check", gap.string(), "--json"});
    EXPECT_EQ(json.exit, 1);
    EXPECT_NE(json.out.find(R"("kind":"variation gap","line":7,"section":"fltsim.2","key":"")"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find(R"("fixable":true)"), std::string::npos);

    const ToolRun missing = run({"check", (dir_.path() / "nowhere").string(), good.string()});
    EXPECT_EQ(missing.exit, 2);
    EXPECT_NE(missing.err.find("no such folder"), std::string::npos) << missing.err;
}

TEST_F(BatchCommands, AllWalksEveryAircraftAndComparesTheirTitles) {
    // 500 aircraft, two of which share a title, and a folder that is no aircraft.
    for (int n = 0; n < 500; ++n)
        aircraft("A" + std::to_string(n), clean(n == 499 ? 7 : n));
    fs::create_directories(root() / "Boats" / "empty");
    const ToolRun r = run({"check", "--all", root().string()});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.out.find("Checked 500 aircraft: 2 problems in 2."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("title used by another aircraft"), std::string::npos);
    EXPECT_EQ(r.err, "");

    const ToolRun get = run({"get", "--all", root().string(), "fltsim.0", "title"});
    EXPECT_EQ(get.exit, 0) << get.err;
    EXPECT_NE(get.out.find((root() / "Airplanes" / "A42").string() + ": Sparrow 42\n"), std::string::npos);
    EXPECT_EQ(std::count(get.out.begin(), get.out.end(), '\n'), 500);

    const ToolRun show = run({"show", "--all", root().string(), "--json"});
    EXPECT_EQ(show.exit, 0) << show.err;
    EXPECT_EQ(show.out.front(), '[');
}

TEST_F(BatchCommands, SetSavesEachFolderOnceAndListsTheOnesThatFailed) {
    const fs::path a = aircraft("A", clean(1)), b = aircraft("B", clean(2));
    const fs::path none = root() / "Airplanes" / "NoCfg";
    fs::create_directories(none);
    const ToolRun r = run({"set", a.string(), none.string(), b.string(), "General", "atc_type", "FINCH",
                           "fltsim.0", "atc_id", "N1", "--yes"});
    EXPECT_EQ(r.exit, 2) << r.err;
    for (const fs::path& f : {a, b}) {
        const std::string cfg = readFile((f / "aircraft.cfg").string());
        EXPECT_NE(cfg.find("atc_type=FINCH"), std::string::npos) << cfg;
        EXPECT_NE(cfg.find("atc_id=N1"), std::string::npos) << cfg;
        EXPECT_TRUE(fs::exists(f / "aircraft.tab"));
    }
    EXPECT_NE(r.err.find("1 of 3 folders were not saved:\n  " + none.string()), std::string::npos) << r.err;

    // Every aircraft below a folder; a second run changes nothing more.
    const ToolRun all = run({"set", "--all", root().string(), "General", "atc_type", "WREN", "--yes"});
    EXPECT_EQ(all.exit, 0) << all.err;
    EXPECT_NE(readFile((b / "aircraft.cfg").string()).find("atc_type=WREN"), std::string::npos);
}

// A real EIO without a failing disk: the tool's own memory read from address 0.
TEST_F(BatchCommands, AReadErrorIsReportedAndTheBatchGoesOn) {
    const fs::path a = aircraft("A", clean(1)), b = aircraft("B", clean(2));
    const fs::path bad = root() / "Airplanes" / "Bad";
    fs::create_directories(bad);
    fs::create_symlink("/proc/self/mem", bad / "aircraft.cfg");
    const std::string message = "Unable to read " + (bad / "aircraft.cfg").string() + ": Input/output error.";

    const ToolRun set = run({"set", "--all", root().string(), "General", "atc_type", "FINCH", "--yes"});
    EXPECT_EQ(set.exit, 2) << set.err;
    for (const fs::path& f : {a, b})
        EXPECT_NE(readFile((f / "aircraft.cfg").string()).find("atc_type=FINCH"), std::string::npos);
    EXPECT_NE(set.err.find(message), std::string::npos) << set.err;
    EXPECT_NE(set.err.find("1 of 3 folders were not saved:\n  " + bad.string() + " (not read"),
              std::string::npos)
        << set.err;

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", bad.string()}, {"get", bad.string(), "General", "atc_type"},
          {"check", "--all", root().string()}, {"variations", bad.string()}}) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.exit, 2) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << args[0] << ": " << r.err;
    }
}

TEST_F(BatchCommands, AllNeedsAFolder) {
    const ToolRun r = run({"check", "--all", (dir_.path() / "nowhere").string()});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("--all needs a folder"), std::string::npos) << r.err;
}

} // namespace
