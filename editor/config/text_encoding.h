#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rivetbench::config {

// How a profile file is stored on disk. Ansi files stay bytes (Windows-1252 in practice);
// files with a byte-order mark are held as UTF-8 in memory and written back as they came.
enum class TextEncoding { Ansi, Utf8Bom, Utf16LeBom, Utf16BeBom };

struct DecodedText {
    TextEncoding encoding = TextEncoding::Ansi;
    std::string text; // bytes for Ansi, UTF-8 (lone surrogates kept as WTF-8) otherwise
    // A dangling odd byte of a UTF-16 file. It reads as Windows reads it, as one more character
    // (its byte value as the code unit) at the end of the text, and is written back as the byte.
    std::string trailing;
};

DecodedText decodeFileBytes(std::string_view bytes);
// True when the bytes begin with a byte-order mark (UTF-8 or UTF-16): only then does decoding
// change them.
bool hasByteOrderMark(std::string_view bytes);
std::string encodeFileBytes(std::string_view text, TextEncoding encoding, std::string_view trailing = {});

// For showing values outside the library (terminal, JSON, widgets): always valid UTF-8.
// Appends one code point as UTF-8 (surrogates too, which keeps lone ones round-trippable).
void appendUtf8(std::string& out, std::uint32_t codePoint);

std::string windows1252ToUtf8(std::string_view bytes);
std::string sanitizeUtf8(std::string_view text);
std::string toUtf8(std::string_view text, TextEncoding encoding);

// The reverse, for text typed by a user: Ansi files get Windows-1252, characters it lacks become '?'.
std::string utf8ToWindows1252(std::string_view text);
std::string fromUtf8(std::string_view text, TextEncoding encoding);

// The same without loss: nothing when a character cannot be stored in the encoding. `refused`
// then receives those characters (UTF-8, each once) for the message.
std::optional<std::string> fromUtf8Exact(std::string_view text, TextEncoding encoding,
                                         std::string* refused = nullptr);

// Name of the encoding for people and JSON: "windows-1252", "utf-8-bom", "utf-16le-bom"...
std::string_view encodingName(TextEncoding encoding);

} // namespace rivetbench::config
