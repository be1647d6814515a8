#pragma once

#include "editor/problems/problems.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rivetbench::cli {

struct CheckedAircraft {
    std::filesystem::path folder;
    std::filesystem::path file;
    std::optional<std::string> error; // when aircraft.cfg could not be read
    config::TextEncoding encoding = config::TextEncoding::Ansi;
    std::vector<problems::Problem> problems;
};

// Checks each folder's aircraft.cfg. With titlesAcross, every aircraft's titles are also compared
// with those of the others checked, as the simulator sees them all at once. `each` runs as a
// folder's check ends (progress, printing).
std::vector<CheckedAircraft> checkFolders(const std::vector<std::filesystem::path>& folders,
                                          bool titlesAcross,
                                          const std::function<void(const CheckedAircraft&)>& each = {});

} // namespace rivetbench::cli
