#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace rivetbench::rawedit_core {

enum class IniStyle { Default, Comment, Section, Key, Operator, Value, String };

struct StyledSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    IniStyle style = IniStyle::Default;
    bool operator==(const StyledSpan&) const = default;
};

// The colouring of one line of an aircraft.cfg (no line ending), as the simulator reads it: a line
// whose first non-blank text is ';' or '//' is a comment, '[' opens a section header running to the
// last ']', anything else is key '=' value. A ';' or '//' outside quotes starts a trailing comment.
// Spans cover the line without gaps; neighbours never share a style.
std::vector<StyledSpan> classifyIniLine(std::string_view line);

} // namespace rivetbench::rawedit_core
