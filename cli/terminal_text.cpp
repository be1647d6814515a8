#include "cli/terminal_text.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#define RB_ISATTY(fd) _isatty(fd)
#else
#include <unistd.h>
#define RB_ISATTY(fd) isatty(fd)
#endif

namespace rivetbench::cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendEscaped(std::string& out, unsigned char c, bool c1) {
    out += c1 ? "\\u00" : "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

bool isControl(unsigned char c) {
    return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F;
}

} // namespace

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // U+0080..U+009F are two bytes in UTF-8, C2 80..C2 9F; U+009B starts a sequence as ESC [ does.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            appendEscaped(out, static_cast<unsigned char>(text[++i]), true);
        } else if (isControl(c)) {
            appendEscaped(out, c, false);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

ControlEscapingBuf::~ControlEscapingBuf() {
    sync();
}

void ControlEscapingBuf::put(unsigned char c) {
    if (afterC2_) {
        afterC2_ = false;
        if (c >= 0x80 && c <= 0x9F) {
            const std::string escaped = escapeControls(std::string{'\xC2', static_cast<char>(c)});
            out_->sputn(escaped.data(), static_cast<std::streamsize>(escaped.size()));
            return;
        }
        out_->sputc('\xC2');
    }
    if (c == 0xC2) {
        afterC2_ = true;
    } else if (isControl(c)) {
        const std::string escaped = escapeControls(std::string(1, static_cast<char>(c)));
        out_->sputn(escaped.data(), static_cast<std::streamsize>(escaped.size()));
    } else {
        out_->sputc(static_cast<char>(c));
    }
}

ControlEscapingBuf::int_type ControlEscapingBuf::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    put(static_cast<unsigned char>(traits_type::to_char_type(ch)));
    return ch;
}

std::streamsize ControlEscapingBuf::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i)
        put(static_cast<unsigned char>(s[i]));
    return n;
}

int ControlEscapingBuf::sync() {
    if (afterC2_) {
        afterC2_ = false;
        out_->sputc('\xC2');
    }
    return out_->pubsync();
}

void escapeControlsOnTerminals() {
    // Made once and never destroyed: the standard streams flush through them after every static
    // object is gone, at the very end of the program.
    if (RB_ISATTY(1)) {
        static auto* out = new ControlEscapingBuf(std::cout.rdbuf());
        std::cout.rdbuf(out);
    }
    if (RB_ISATTY(2)) {
        static auto* err = new ControlEscapingBuf(std::cerr.rdbuf());
        std::cerr.rdbuf(err);
    }
}

} // namespace rivetbench::cli
