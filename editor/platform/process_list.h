#pragma once

#include <filesystem>

namespace rivetbench::platform {

// Whether `program`, a Windows program, runs under Wine in `prefix`, told from the process list
// alone: nothing is started and nothing in the prefix is touched. A process counts when one of its
// first two arguments (Wine's loader may come first) names a file of that name, Windows or local
// spelling, without regard to case; and, where its environment can be read, its WINEPREFIX (else
// the ~/.wine of its HOME) is `prefix`. `procRoot` is /proc, or a made-up one in tests.
bool wineProgramRunning(const std::filesystem::path& procRoot, const std::filesystem::path& program,
                        const std::filesystem::path& prefix);

} // namespace rivetbench::platform
