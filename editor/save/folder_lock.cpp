#include "editor/save/folder_lock.h"

namespace rivetbench::save {

std::string lockOwnerText(std::string_view program, std::uint64_t processId) {
    return std::to_string(processId) + " " + std::string(program) + "\n";
}

std::optional<std::string> describeLockOwner(std::string_view text) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos || space == 0) return std::nullopt;
    const std::string_view pid = text.substr(0, space);
    if (pid.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::string_view program = text.substr(space + 1);
    if (const auto end = program.find_first_of("\r\n"); end != std::string_view::npos)
        program = program.substr(0, end);
    std::string shown;
    for (const char c : program)
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c; // never raw control bytes
    if (shown.empty()) shown = "a program";
    return shown + " (process " + std::string(pid) + ")";
}

} // namespace rivetbench::save
