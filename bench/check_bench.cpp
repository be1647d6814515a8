// rivetbench-cfg check --all over a tree of 500 aircraft: reading every aircraft.cfg, checking it,
// and comparing every title with every other aircraft's.

#include "cli/aircraft_batch.h"
#include "cli/check_command.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// An aircraft as add-ons ship them: a few variations with their texture folders, lights and
// contact points, comments; one in fifty has a numbering gap.
std::string aircraftCfg(int n) {
    std::string cfg = "; generated aircraft " + std::to_string(n) + "\r\n\r\n";
    const int variations = 1 + n % 6;
    for (int v = 0; v < variations; ++v) {
        const int number = (n % 50 == 0 && v > 0) ? v + 1 : v;
        cfg += "[fltsim." + std::to_string(number) + "]\r\ntitle=Generated " + std::to_string(n) +
               " livery " + std::to_string(v) +
               "\r\nsim=generated\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=" + std::to_string(v) +
               "\r\natc_id=N" + std::to_string(n) +
               "\r\natc_id_color=0xffffffff\r\nui_manufacturer=\"Rivetbench\"\r\nui_type=Generated\r\n"
               "description=A generated aircraft for timing the check. ; comment\r\n\r\n";
    }
    cfg += "[General]\r\natc_type=GEN\r\natc_model=G1\r\nperformance=Fast\r\n\r\n[lights]\r\n";
    for (int l = 0; l < 8; ++l)
        cfg += "light." + std::to_string(l) + " = 3, -0.95, -18.08, 3.92, fx_navred ,\r\n";
    cfg += "\r\n[contact_points]\r\n";
    for (int p = 0; p < 5; ++p)
        cfg += "point." + std::to_string(p) +
               " = 1, 3.72, 0.00, -3.48, 1350, 0, 0.46, 28.0, 0.27, 2.4, 0.74, 0.0, 0.0, 0, 0, 0\r\n";
    return cfg;
}

class Tree {
  public:
    Tree() {
        root_ = fs::temp_directory_path() / "rivetbench-check-bench";
        fs::remove_all(root_);
        for (int n = 0; n < 500; ++n) {
            const fs::path folder =
                root_ / (n % 5 == 0 ? "Rotorcraft" : "Airplanes") / ("Aircraft " + std::to_string(n));
            fs::create_directories(folder / "model");
            fs::create_directories(folder / "panel");
            fs::create_directories(folder / "sound");
            for (int v = 0; v < 1 + n % 6; ++v)
                fs::create_directories(folder / ("texture." + std::to_string(v)));
            std::ofstream(folder / "aircraft.cfg", std::ios::binary) << aircraftCfg(n);
        }
    }
    ~Tree() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

void BM_CheckAll500(benchmark::State& state) {
    static const Tree tree;
    std::size_t problems = 0;
    for (auto _ : state) {
        const auto checked = rivetbench::cli::checkFolders(rivetbench::cli::aircraftBelow(tree.root()), true);
        problems = 0;
        for (const auto& a : checked)
            problems += a.problems.size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
}

} // namespace

BENCHMARK(BM_CheckAll500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
