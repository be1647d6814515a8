// Writes, deletes, key-line erasures and section erasures on names drawn from the input change only
// their own lines: every other line keeps its bytes.
//
// Input: the file, then "\x7F" and a list of operations, each an opcode byte followed by its
// NUL-separated section, key and value.
#include "editor/config/profile_document.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <string>

using rivetbench::config::ProfileDocument;
using namespace rivetbench::fuzz;

namespace {

// The next NUL-separated field; line breaks are dropped, as a name or value never holds one.
std::string field(std::string_view& in) {
    const std::size_t end = std::min(in.find('\0'), in.size());
    std::string out;
    for (char c : in.substr(0, end))
        if (c != '\r' && c != '\n') out += c;
    in.remove_prefix(std::min(end + 1, in.size()));
    return out;
}

// The change removed `gone` lines and touched no other; true when a blank line lost its break.
bool removedOnly(const std::string& before, const std::string& after, std::size_t gone, const char* fault) {
    const auto d = diffLines(before, after);
    check(anyReading(d, [&](const LineDiff& r) { return r.added.empty() && r.removed.size() == gone; }),
          fault);
    return d.front().blankLineLostItsBreak;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::size_t split = in.rfind('\x7F');
    if (split == std::string_view::npos) return 0;
    ProfileDocument doc = ProfileDocument::fromBytes(in.substr(0, split));
    in.remove_prefix(split + 1);
    std::string before = doc.toBytes();
    for (int n = 0; n < 8 && !in.empty(); ++n) {
        const char op = in.front();
        in.remove_prefix(1);
        const std::string section = field(in), key = field(in), value = field(in);
        const bool hadSection = doc.hasSection(section);
        bool lostBreak = false;
        // Opcodes from 0xF0 up erase a key line; the others keep the meaning the kept regression
        // inputs were found with.
        const unsigned char code = static_cast<unsigned char>(op);
        switch (code >= 0xF0 ? 3 : code % 3) {
        case 0:
            doc.writeString(section, key, value);
            checkWriteDiff(diffLines(before, doc.toBytes()), doc.lineEnding());
            break;
        case 1: {
            const std::size_t gone = doc.deleteKey(section, key) ? 1 : 0; // before the bytes are taken
            lostBreak = removedOnly(before, doc.toBytes(), gone, "a delete changed other lines");
            break;
        }
        case 3: {
            // One key line by its number, as a fix of a repeated key removes it.
            const std::size_t line = (key.size() * 31 + value.size()) % (doc.lineCount() + 1);
            const std::size_t gone = doc.eraseKeyLine(line) ? 1 : 0;
            lostBreak = removedOnly(before, doc.toBytes(), gone, "a key line's erase changed other lines");
            break;
        }
        default: {
            const bool erased = doc.eraseSection(section);
            check(erased == hadSection, "erase and hasSection disagree");
            const auto d = diffLines(before, doc.toBytes());
            const std::size_t gone = splitLines(before).size() -
                                     std::min(splitLines(before).size(), splitLines(doc.toBytes()).size());
            check(anyReading(d,
                             [&](const LineDiff& r) {
                                 return r.added.empty() && r.removed.empty() != erased &&
                                        (!erased || isHeader(r.removed[0]));
                             }) ||
                      (erased && gone > 0 && lessOneRun(before, doc.toBytes(), gone, true)),
                  "an erase changed other lines");
            lostBreak = d.front().blankLineLostItsBreak;
            break;
        }
        }
        before = doc.toBytes();
        // The document says what its bytes say, unseen lines included.
        check(ProfileDocument::fromBytes(before).lineCount() == doc.lineCount() || lostBreak,
              "the document holds lines its bytes do not");
    }
    return 0;
}
