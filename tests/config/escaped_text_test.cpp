#include "editor/config/escaped_text.h"

#include <gtest/gtest.h>
#include <string>

using namespace rivetbench::config;

TEST(EscapedText, ShowsAndStoresTheSimulatorsEscapes) {
    const struct {
        std::string stored;
        std::string shown;
    } cases[] = {
        {"One\\nTwo", "One\nTwo"},
        {"a\\tb\\sc", "a\tb;c"},
        {"\\n\\n", "\n\n"},
        {"C:\\Folder", "C:\\Folder"}, // a backslash before other letters is plain
        {"\\\\n", "\\\n"},            // no escape for the backslash itself: "\" then a line break
        {"end\\", "end\\"},
        {"caf\xc3\xa9\\n", "caf\xc3\xa9\n"}, // UTF-8 passes through
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(showEscapes(c.stored), c.shown) << c.stored;
        EXPECT_EQ(storeEscapes(c.shown), c.stored) << c.stored;
    }
    // Raw line breaks and tabs in a value show as a box shows them.
    EXPECT_EQ(showEscapes("a\rb\r\nc\nd\te"), "a\nb\nc\nd\te");
}

TEST(EscapedText, AnEditKeepsTheBytesTheUserLeft) {
    const struct {
        std::string stored;
        std::string shown; // what the box holds after the edit
        std::string out;
    } cases[] = {
        // Unchanged text keeps its bytes, however it spells what it shows.
        {"a\tb\\tc\rd;e", "a\tb\tc\nd;e", "a\tb\\tc\rd;e"},
        {"x\\\\ny", "x\\\ny", "x\\\\ny"},
        // A typed line break, tab or semicolon is written as its escape; the rest stays.
        {"One\tTwo\r", "One\tTwo\n\nThree;", "One\tTwo\r\\nThree\\s"},
        {"Fast\\nFar", "Fast\nand far", "Fast\\nand far"},
        {"abc", "", ""},
        {"", "x\ty", "x\\ty"},
        // Deleting a shown character takes its whole escape.
        {"a\\nb", "ab", "ab"},
        {"a\\sb", "a;;b", "a\\s\\sb"},
        // A backslash typed before n, t or s reads back as that escape.
        {"path", "path\\n", "path\\n"},
        {"x\\", "x\\s", "x\\s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storeEdit(c.stored, c.shown), c.out) << c.stored << " -> " << c.shown;
        // Read back, it shows as typed, except where a backslash now stands before n, t or s.
        if (c.shown.find("\\n") == std::string::npos && c.shown.find("\\s") == std::string::npos) {
            EXPECT_EQ(showEscapes(c.out), c.shown) << c.stored;
        }
    }
}
