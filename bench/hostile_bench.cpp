// Sizes no real aircraft has, which a save must still take in its stride: the diff of a dry run over
// 20,000 changed lines, the clean-up of 30,000 blank sections, and a save of a 50 MB file. Each
// reports the peak memory of the process so far.
#include "bench/generated_cfg.h"
#include "editor/config/aircraft_model.h"
#include "editor/config/cfg_reader.h"
#include "editor/config/file_io.h"
#include "editor/save/blank_cleanup.h"
#include "editor/save/line_diff.h"
#include "editor/save/write_cfg.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

using rivetbench::config::AircraftModel;
using rivetbench::config::ProfileDocument;
namespace fs = std::filesystem;

void reportPeakMemory(benchmark::State& state) {
#ifndef _WIN32
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0; // kB on Linux
#else
    (void)state;
#endif
}

const std::string kHead = "[fltsim.0]\r\ntitle=Hostile\r\n\r\n";

// 20,000 blank keys, which the clean-up removes: the dry run's diff lists every one.
void BM_DryRunDiffOf20000BlankKeys(benchmark::State& state) {
    std::string before = kHead + "[General]\r\n";
    for (int i = 0; i < 20000; ++i)
        before += "k" + std::to_string(i) + "=\r\n";
    ProfileDocument doc = ProfileDocument::fromBytes(before);
    rivetbench::save::RemoveBlanks(doc);
    const std::string after = doc.toBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(rivetbench::save::unifiedDiff(before, after, "aircraft.cfg"));
    reportPeakMemory(state);
}

// 20,000 changed lines whose texts all stand on both sides, in another order: the hardest case for
// the search of the shortest diff.
void BM_DryRunDiffOf20000ShuffledLines(benchmark::State& state) {
    std::string before = kHead, after = kHead;
    for (int i = 0; i < 20000; ++i) {
        before += "v=" + std::to_string(i % 7) + "\r\n";
        after += "v=" + std::to_string((i * 3 + 1) % 7) + "\r\n";
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(rivetbench::save::unifiedDiff(before, after, "aircraft.cfg"));
    reportPeakMemory(state);
}

void BM_CleanUpOf30000BlankSections(benchmark::State& state) {
    std::string bytes = kHead;
    for (int i = 0; i < 30000; ++i)
        bytes += "[s" + std::to_string(i) + "]\r\n\r\n";
    const ProfileDocument parsed = ProfileDocument::fromBytes(bytes);
    for (auto _ : state) {
        state.PauseTiming();
        ProfileDocument doc = parsed;
        state.ResumeTiming();
        rivetbench::save::RemoveBlanks(doc);
        benchmark::DoNotOptimize(doc.lineCount());
    }
    reportPeakMemory(state);
}

// A save as Save makes it: read from disk, one edit merged, the clean-up, an atomic write.
void BM_SaveOf50MB(benchmark::State& state) {
    static const std::string bytes = rivetbench::bench::generateCfg(50u * 1024 * 1024);
    const fs::path file = fs::temp_directory_path() / "rivetbench-hostile-bench.cfg";
    AircraftModel model;
    rivetbench::config::ReadCfg(ProfileDocument::fromBytes(bytes), model);
    model.setValue(*model.table("lvFuel"), 3, "-0.5, -6.0, 3.2, 30.0, 1.0");
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        state.ResumeTiming();
        auto doc = ProfileDocument::fromBytes(rivetbench::config::readFileBytes(file).bytes);
        rivetbench::save::WriteCfg(doc, model, true);
        if (auto failed = rivetbench::config::replaceFileAtomically(file, doc.toBytes()))
            state.SkipWithError(failed->c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    reportPeakMemory(state);
    fs::remove(file);
}

BENCHMARK(BM_DryRunDiffOf20000BlankKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DryRunDiffOf20000ShuffledLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanUpOf30000BlankSections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOf50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
