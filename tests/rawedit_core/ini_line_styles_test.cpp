#include "editor/rawedit_core/ini_line_styles.h"

#include <gtest/gtest.h>
#include <string>

namespace rivetbench::rawedit_core {
namespace {

// Each line beside its styles written one letter per byte: D default, C comment, S section, K key,
// O equals sign, V value, Q quoted string.
struct Case {
    const char* line;
    const char* styles;
};

std::string render(std::string_view line) {
    std::string out;
    std::size_t covered = 0;
    for (const StyledSpan& span : classifyIniLine(line)) {
        EXPECT_EQ(span.start, covered) << line;
        covered = span.start + span.length;
        out.append(span.length, "DCSKOVQ"[static_cast<int>(span.style)]);
    }
    EXPECT_EQ(covered, line.size()) << line;
    return out;
}

TEST(ClassifyIniLine, ColoursEachPartOfALine) {
    const Case cases[] = {
        {"", ""},
        {"   ", "DDD"},
        {"[fltsim.0]", "SSSSSSSSSS"},
        {"  [General]  ", "DDSSSSSSSSSDD"},
        {"[fltsim.0] ; red one", "SSSSSSSSSSDCCCCCCCCC"},
        {"[lights]// old", "SSSSSSSSCCCCCC"},
        // The name runs to the last ']', as the reader takes it.
        {"[a] x [b]", "SSSSSSSSS"},
        {"[open", "DDDDD"},
        {"; whole line", "CCCCCCCCCCCC"},
        {"  // light.0=1", "DDCCCCCCCCCCCC"},
        {"title=Sparrow", "KKKKKOVVVVVVV"},
        {"ui_type = 180 ;trailing", "KKKKKKKKOVVVVVCCCCCCCCC"},
        {"sim=c172 // note", "KKKOVVVVVCCCCCCC"},
        {"texture=\"red\"", "KKKKKKKOQQQQQ"},
        {"a=\"x;y\" ;c", "KOQQQQQVCC"},
        {"a=\"open", "KOQQQQQ"},
        {"a=b=c", "KOVVV"},
        {"a=", "KO"},
        {"just words", "DDDDDDDDDD"},
        {"words ;note", "DDDDDDCCCCC"},
        {"path=C:/x//y", "KKKKOVVVVCCC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render(c.line), c.styles) << '"' << c.line << '"';
}

} // namespace
} // namespace rivetbench::rawedit_core
