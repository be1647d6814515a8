#include "editor/config/escaped_text.h"

#include <algorithm>
#include <vector>

namespace rivetbench::config {
namespace {

char escaped(char c) {
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 's':
        return ';';
    default:
        return 0;
    }
}

// The shown text, and for each shown byte the offset of the stored bytes it came from (one more
// entry: the stored size).
std::string show(std::string_view stored, std::vector<std::size_t>* starts) {
    std::string out;
    out.reserve(stored.size());
    std::size_t i = 0;
    while (i < stored.size()) {
        if (starts) starts->push_back(i);
        const char c = stored[i];
        if (c == '\\' && i + 1 < stored.size() && escaped(stored[i + 1])) {
            out += escaped(stored[i + 1]);
            i += 2;
        } else if (c == '\r' || c == '\n') {
            out += '\n';
            i += (c == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') ? 2 : 1;
        } else {
            out += c;
            ++i;
        }
    }
    if (starts) starts->push_back(stored.size());
    return out;
}

} // namespace

std::string showEscapes(std::string_view stored) {
    return show(stored, nullptr);
}

std::string storeEscapes(std::string_view shown) {
    std::string out;
    out.reserve(shown.size());
    for (const char c : shown) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case ';':
            out += "\\s";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string storeEdit(std::string_view stored, std::string_view shown) {
    std::vector<std::size_t> starts;
    const std::string before = show(stored, &starts);
    const std::size_t most = std::min(before.size(), shown.size());
    std::size_t head = 0;
    while (head < most && before[head] == shown[head])
        ++head;
    std::size_t tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == shown[shown.size() - 1 - tail])
        ++tail;
    std::string out(stored.substr(0, starts[head]));
    out += storeEscapes(shown.substr(head, shown.size() - head - tail));
    out += stored.substr(starts[before.size() - tail]);
    return out;
}

} // namespace rivetbench::config
