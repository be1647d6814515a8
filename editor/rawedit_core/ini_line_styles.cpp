#include "editor/rawedit_core/ini_line_styles.h"

namespace rivetbench::rawedit_core {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool commentAt(std::string_view line, std::size_t pos) {
    return line[pos] == ';' || line.substr(pos, 2) == "//";
}

class Spans {
  public:
    explicit Spans(std::vector<StyledSpan>& out) : out_(out) {}
    void add(std::size_t start, std::size_t end, IniStyle style) {
        if (end <= start) return;
        if (!out_.empty() && out_.back().style == style) {
            out_.back().length += end - start;
            return;
        }
        out_.push_back({start, end - start, style});
    }

  private:
    std::vector<StyledSpan>& out_;
};

// Where a trailing comment starts, outside double quotes; npos when there is none.
std::size_t trailingComment(std::string_view line, std::size_t from) {
    bool quoted = false;
    for (std::size_t i = from; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (!quoted && commentAt(line, i))
            return i;
    }
    return std::string_view::npos;
}

// A value with its quoted strings; an unclosed quote runs to the end of the value.
void addValue(Spans& spans, std::string_view line, std::size_t start, std::size_t end) {
    std::size_t pos = start;
    while (pos < end) {
        const std::size_t open = line.find('"', pos);
        if (open == std::string_view::npos || open >= end) break;
        const std::size_t close = line.find('"', open + 1);
        const std::size_t stop = close == std::string_view::npos || close >= end ? end : close + 1;
        spans.add(pos, open, IniStyle::Value);
        spans.add(open, stop, IniStyle::String);
        pos = stop;
    }
    spans.add(pos, end, IniStyle::Value);
}

} // namespace

std::vector<StyledSpan> classifyIniLine(std::string_view line) {
    std::vector<StyledSpan> out;
    Spans spans(out);
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first]))
        ++first;
    spans.add(0, first, IniStyle::Default);
    if (first == line.size()) return out;

    if (commentAt(line, first)) {
        spans.add(first, line.size(), IniStyle::Comment);
        return out;
    }
    if (line[first] == '[') {
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos && close > first) {
            spans.add(first, close + 1, IniStyle::Section);
            const std::size_t comment = trailingComment(line, close + 1);
            const std::size_t rest = comment == std::string_view::npos ? line.size() : comment;
            spans.add(close + 1, rest, IniStyle::Default);
            spans.add(rest, line.size(), IniStyle::Comment);
            return out;
        }
    }
    const std::size_t comment = trailingComment(line, first);
    const std::size_t end = comment == std::string_view::npos ? line.size() : comment;
    const std::size_t equals = line.substr(0, end).find('=', first);
    if (equals == std::string_view::npos) {
        spans.add(first, end, IniStyle::Default);
    } else {
        spans.add(first, equals, IniStyle::Key);
        spans.add(equals, equals + 1, IniStyle::Operator);
        addValue(spans, line, equals + 1, end);
    }
    spans.add(end, line.size(), IniStyle::Comment);
    return out;
}

} // namespace rivetbench::rawedit_core
