#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rivetbench::rawedit_core {

// One line of a file as stored: its text and its own ending ("\r\n", "\n", "\r" or none). The last
// piece of a file is the text after its final line break and never has an ending (often empty).
struct SourceLine {
    std::string text;
    std::string ending;
    bool operator==(const SourceLine&) const = default;
};

std::vector<SourceLine> splitSourceLines(std::string_view text);

// A loaded file as the editor shows it: each stored line beside the form it takes on screen.
struct ShownLine {
    SourceLine stored;
    std::string shown;
};

// The file text after an edit: lines the user left as they were shown keep their stored bytes and
// ending; new or changed lines are stored through `store` and take the ending of the line they
// replace, else of the line before them, else the file's first. `edited` is the editor's text with
// any line breaks. Only the last piece goes without an ending, as in the file.
std::string mergeEditedText(const std::vector<ShownLine>& original, std::string_view edited,
                            const std::function<std::string(std::string_view)>& store);

} // namespace rivetbench::rawedit_core
