#include "editor/rawedit_core/line_merge.h"

#include <gtest/gtest.h>

namespace rivetbench::rawedit_core {
namespace {

// The editor's view of a file: lines joined by '\n', shown in upper case so that "stored" and
// "shown" differ and a kept line is visibly taken from the stored bytes.
std::vector<ShownLine> load(std::string_view file) {
    std::vector<ShownLine> lines;
    for (SourceLine& line : splitSourceLines(file)) {
        std::string shown = line.text;
        for (char& c : shown)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        lines.push_back({std::move(line), std::move(shown)});
    }
    return lines;
}

std::string store(std::string_view line) {
    return "<" + std::string(line) + ">";
}

TEST(SplitSourceLines, KeepsEachLinesOwnEnding) {
    const std::vector<SourceLine> expected = {
        {"a", "\r\n"}, {"b", "\n"}, {"c", "\r"}, {"", "\r\n"}, {"d", ""}};
    EXPECT_EQ(splitSourceLines("a\r\nb\nc\r\r\nd"), expected);
    EXPECT_EQ(splitSourceLines(""), (std::vector<SourceLine>{{"", ""}}));
}

TEST(MergeEditedText, KeepsUntouchedLinesByteForByte) {
    struct Case {
        const char* name;
        const char* file;
        const char* edited;
        const char* expected;
    };
    const Case cases[] = {
        {"no edit", "a\r\nb\nc\r", "A\nB\nC\n", "a\r\nb\nc\r"},
        {"one line changed", "a\r\nb\nc\r\n", "A\nX\nC\n", "a\r\n<X>\nc\r\n"},
        {"line added in the middle", "a\r\nb\n", "A\nNEW\nB\n", "a\r\n<NEW>\r\nb\n"},
        {"line added at the end, file without a last break", "a\nb", "A\nB\nC", "a\nb\n<C>"},
        {"line removed", "a\r\nb\nc\r\n", "A\nC\n", "a\r\nc\r\n"},
        {"last break removed", "a\r\nb\r\n", "A\nB", "a\r\nb"},
        {"two lines changed take their own endings", "a\r\nb\nc\r", "X\nY\nC\n", "<X>\r\n<Y>\nc\r"},
        {"more lines than replaced", "a\nb\r\nc\n", "A\nX\nY\nZ\nC\n", "a\n<X>\r\n<Y>\r\n<Z>\r\nc\n"},
        {"repeated lines", "k=1\r\nk=1\nk=1\r", "K=1\nK=1\nK=2\nK=1\n", "k=1\r\nk=1\n<K=2>\nk=1\r"},
        {"pasted Windows breaks", "a\nb\n", "A\r\nX\r\nB\n", "a\n<X>\nb\n"},
        {"everything replaced", "a\nb\n", "", ""},
        {"empty file gets text", "", "X\nY", "<X>\r\n<Y>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mergeEditedText(load(c.file), c.edited, store), c.expected) << c.name;
}

} // namespace
} // namespace rivetbench::rawedit_core
