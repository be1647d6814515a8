// rivetbench-cfg check --all over a tree of 500 aircraft: reading every aircraft.cfg, checking it,
// and comparing every title with every other aircraft's.

#include "cli/aircraft_batch.h"
#include "cli/check_command.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The bundled sample (15 KB, three variations, every common section) with titles of its own; one
// aircraft in fifty has a gap in its variations.
std::string aircraftCfg(const std::string& sample, int n) {
    std::string cfg = sample;
    for (std::size_t at = 0; (at = cfg.find("title=Rivetbench Sparrow 180", at)) != std::string::npos;)
        cfg.replace(at, 28, "title=Sparrow " + std::to_string(n)), ++at;
    if (n % 50 == 0) cfg.replace(cfg.find("[fltsim.2]"), 10, "[fltsim.3]");
    return cfg;
}

class Tree {
  public:
    Tree() {
        root_ = fs::temp_directory_path() / "rivetbench-check-bench";
        fs::remove_all(root_);
        std::ifstream in(fs::path(RIVETBENCH_SAMPLE_DIR) / "aircraft.cfg", std::ios::binary);
        const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (int n = 0; n < 500; ++n) {
            const fs::path folder =
                root_ / (n % 5 == 0 ? "Rotorcraft" : "Airplanes") / ("Aircraft " + std::to_string(n));
            for (const char* sub :
                 {"model", "model.floats", "panel", "sound", "texture.Red", "texture.Blue", "texture.Floats"})
                fs::create_directories(folder / sub);
            std::ofstream(folder / "aircraft.cfg", std::ios::binary) << aircraftCfg(sample, n);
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
