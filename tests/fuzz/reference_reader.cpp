#include "tests/fuzz/reference_reader.h"

namespace rivetbench::fuzz {
namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Trimmed first, then read as a C string: blanks before a NUL stay.
std::string cString(std::string_view s) {
    s = trim(s);
    return std::string(s.substr(0, s.find('\0')));
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string quotesStripped(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

void readLine(std::string_view line, std::vector<RefSection>& out) {
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.substr(0, 2) == "//") return;
    if (t.front() == '[') {
        const std::size_t close = line.rfind(']');
        const std::size_t open = line.find('[');
        if (close != std::string_view::npos && close > open) {
            std::string name = cString(line.substr(open + 1, close - open - 1));
            std::string lowered = lower(name);
            out.push_back({std::move(name), {}, std::move(lowered), {}});
            return;
        }
    }
    const std::size_t eq = t.find('=');
    std::string name = cString(t.substr(0, eq));
    if (name.empty()) {
        if (eq != std::string_view::npos)
            out.back().unnamed.push_back(quotesStripped(cString(t.substr(eq + 1))));
        return;
    }
    if (eq == std::string_view::npos) {
        std::string lowered = lower(name);
        out.back().keys.push_back({std::move(name), std::nullopt, std::move(lowered)});
        return;
    }
    std::string value = quotesStripped(cString(t.substr(eq + 1)));
    std::string lowered = lower(name);
    out.back().keys.push_back({std::move(name), std::move(value), std::move(lowered)});
}

} // namespace

std::vector<RefSection> referenceRead(std::string_view text) {
    std::vector<RefSection> out(1); // the lines before the first header: the section ""
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        readLine(text.substr(start, i - start), out);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) readLine(text.substr(start), out);
    return out;
}

const RefSection* referenceSection(const std::vector<RefSection>& file, std::string_view section) {
    const std::string want = lower(trim(section));
    for (const RefSection& s : file)
        if (s.lowerName == want) return &s;
    return nullptr;
}

std::optional<std::string> referenceValue(const std::vector<RefSection>& file, std::string_view section,
                                          std::string_view key) {
    const RefSection* s = referenceSection(file, section);
    if (!s) return std::nullopt;
    const std::string want = lower(trim(key));
    if (want.empty()) return s->unnamed.empty() ? std::nullopt : std::optional(s->unnamed.front());
    for (const RefKey& k : s->keys)
        if (k.lowerName == want) return k.value;
    return std::nullopt;
}

} // namespace rivetbench::fuzz
