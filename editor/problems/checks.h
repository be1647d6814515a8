#pragma once

#include "editor/problems/problems.h"

#include <string>
#include <string_view>
#include <vector>

// The two halves of the check, each appending what it finds.
namespace rivetbench::problems::detail {

// Duplicates, spellings, quotes and field counts: what the lines themselves show.
void checkLines(const config::ProfileDocument& doc, std::vector<Problem>& out);

// Numbering, titles and folders of the [fltsim.N] variations.
void checkVariations(const config::ProfileDocument& doc, const std::filesystem::path& folder,
                     const TitleIndex& titles, std::vector<Problem>& out);

// A title as titles compare: blanks trimmed, ASCII letters in lower case.
std::string titleKey(std::string_view utf8);

// The line a section's header (first of its name) or a key of it stands on, -1 when absent.
int lineOf(const config::ProfileDocument& doc, std::string_view section, std::string_view key = {});

// File text for a sentence: UTF-8 whatever the file's encoding.
std::string shown(const config::ProfileDocument& doc, std::string_view text);

} // namespace rivetbench::problems::detail
