#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rivetbench::fuzz {

// A deliberately plain reader of the profile-file rules, written apart from the engine so that
// the two can be compared on any input: one pass over the text, no indexes, no line objects.
struct RefKey {
    std::string name;
    std::optional<std::string> value; // nothing: a name alone, listed but read as absent
    std::string lowerName;
};

struct RefSection {
    std::string name;
    std::vector<RefKey> keys;
    std::string lowerName;
    std::vector<std::string> unnamed; // values of "=value" lines: the key "", listed nowhere
};

// `text` is the decoded text (UTF-8 for files with a byte-order mark, bytes otherwise). The first
// section is always the lines before the first header, the section "" that no header names; the
// others follow in file order, one per header.
std::vector<RefSection> referenceRead(std::string_view text);

std::optional<std::string> referenceValue(const std::vector<RefSection>& file, std::string_view section,
                                          std::string_view key);

// The first section of that name, or null.
const RefSection* referenceSection(const std::vector<RefSection>& file, std::string_view section);

} // namespace rivetbench::fuzz
