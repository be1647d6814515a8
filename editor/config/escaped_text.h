#pragma once

#include <string>
#include <string_view>

namespace rivetbench::config {

// The description and performance values stay on one line: the simulator reads "\n" as a line
// break, "\t" as a tab and "\s" as a semicolon (a bare one would start a comment). Any other
// backslash is an ordinary character. Both directions work on the file's bytes (Windows-1252 or
// UTF-8: the escapes are ASCII).

// The text as the simulator shows it. A raw CR, LF or CR LF in the value shows as one line break,
// as a text box shows it.
std::string showEscapes(std::string_view stored);

// Shown text written with escapes: line break "\n", tab "\t", semicolon "\s".
std::string storeEscapes(std::string_view shown);

// The stored text once the user changed the shown text of `stored` into `shown`: what is left as it
// was keeps its bytes (escapes, raw tabs, spellings alike); only the changed part is written anew.
// A backslash the user puts before n, t or s reads back as that escape: the simulator has no way to
// show such a pair.
std::string storeEdit(std::string_view stored, std::string_view shown);

} // namespace rivetbench::config
