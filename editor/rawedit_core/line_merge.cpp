#include "editor/rawedit_core/line_merge.h"

#include <algorithm>
#include <cstdint>

namespace rivetbench::rawedit_core {
namespace {

// Past this many cells of the table the middle of an edit is paired line by line instead: a
// whole-file rewrite costs nothing in bytes kept, and memory stays small.
constexpr std::size_t kMaxTableCells = std::size_t{4} << 20;

std::size_t breakLength(std::string_view text, std::size_t pos) {
    if (text[pos] == '\n') return 1;
    if (text[pos] == '\r') return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
    return 0;
}

std::vector<std::string_view> splitShown(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = breakLength(text, i)) {
            lines.push_back(text.substr(start, i - start));
            i += n;
            start = i;
        } else {
            ++i;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

// For every edited line, the original line it stays (or -1 when it is new or changed): a longest
// common subsequence of the lines between the unchanged head and tail.
std::vector<std::ptrdiff_t> matchLines(const std::vector<ShownLine>& original,
                                       const std::vector<std::string_view>& edited) {
    const std::size_t n = original.size(), m = edited.size();
    std::vector<std::ptrdiff_t> match(m, -1);
    std::size_t head = 0;
    while (head < n && head < m && original[head].shown == edited[head]) {
        match[head] = static_cast<std::ptrdiff_t>(head);
        ++head;
    }
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && original[n - 1 - tail].shown == edited[m - 1 - tail]) {
        match[m - 1 - tail] = static_cast<std::ptrdiff_t>(n - 1 - tail);
        ++tail;
    }
    const std::size_t rows = n - head - tail, cols = m - head - tail;
    if (rows == 0 || cols == 0 || (rows + 1) * (cols + 1) > kMaxTableCells) return match;

    std::vector<std::uint32_t> table((rows + 1) * (cols + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return table[i * (cols + 1) + j]; };
    for (std::size_t i = rows; i-- > 0;)
        for (std::size_t j = cols; j-- > 0;)
            at(i, j) = original[head + i].shown == edited[head + j] ? at(i + 1, j + 1) + 1
                                                                    : std::max(at(i + 1, j), at(i, j + 1));
    for (std::size_t i = 0, j = 0; i < rows && j < cols;) {
        if (original[head + i].shown == edited[head + j]) {
            match[head + j] = static_cast<std::ptrdiff_t>(head + i);
            ++i, ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

} // namespace

std::vector<SourceLine> splitSourceLines(std::string_view text) {
    std::vector<SourceLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = breakLength(text, i)) {
            lines.push_back({std::string(text.substr(start, i - start)), std::string(text.substr(i, n))});
            i += n;
            start = i;
        } else {
            ++i;
        }
    }
    lines.push_back({std::string(text.substr(start)), {}});
    return lines;
}

std::string mergeEditedText(const std::vector<ShownLine>& original, std::string_view edited,
                            const std::function<std::string(std::string_view)>& store) {
    const std::vector<std::string_view> lines = splitShown(edited);
    const std::vector<std::ptrdiff_t> match = matchLines(original, lines);

    std::string fileFirstEnding = "\r\n";
    for (const ShownLine& line : original)
        if (!line.stored.ending.empty()) {
            fileFirstEnding = line.stored.ending;
            break;
        }

    // For each edited line, the original line that the next kept line comes from.
    std::vector<std::size_t> nextKept(lines.size() + 1, original.size());
    for (std::size_t j = lines.size(); j-- > 0;)
        nextKept[j] = match[j] >= 0 ? static_cast<std::size_t>(match[j]) : nextKept[j + 1];

    std::string out;
    std::string previousEnding;
    std::size_t nextOriginal = 0; // the first original line not yet kept
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const bool last = j + 1 == lines.size();
        std::string ending;
        if (match[j] >= 0) {
            const SourceLine& kept = original[static_cast<std::size_t>(match[j])].stored;
            out += kept.text;
            ending = kept.ending;
            nextOriginal = static_cast<std::size_t>(match[j]) + 1;
        } else {
            out += store(lines[j]);
            // The original line this one takes the place of: the next one not kept, when it was
            // dropped before the next kept line (a changed line); none for an added line.
            if (nextOriginal < nextKept[j + 1]) {
                ending = original[nextOriginal].stored.ending;
                ++nextOriginal;
            }
        }
        if (last) break;
        if (ending.empty()) ending = previousEnding.empty() ? fileFirstEnding : previousEnding;
        out += ending;
        previousEnding = ending;
    }
    return out;
}

} // namespace rivetbench::rawedit_core
