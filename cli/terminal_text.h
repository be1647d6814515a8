#pragma once

#include <streambuf>
#include <string>
#include <string_view>

namespace rivetbench::cli {

// Text for a terminal: control characters that a terminal would act on (escape sequences, bells,
// carriage returns, C1 controls) shown as \xNN or \u00NN; line feeds and tabs, which the output
// uses itself, stay. Text is UTF-8.
std::string escapeControls(std::string_view text);

// A stream buffer that escapes as above on its way to another one.
class ControlEscapingBuf : public std::streambuf {
  public:
    explicit ControlEscapingBuf(std::streambuf* out) : out_(out) {}
    ~ControlEscapingBuf() override;

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    void put(unsigned char c);
    std::streambuf* out_;
    bool afterC2_ = false; // a lead byte that may start a C1 control
};

// Standard output and standard error, where each is a terminal, escape control characters from
// here on; a pipe or a file gets every byte as it is (get's value stays exact for scripts).
void escapeControlsOnTerminals();

} // namespace rivetbench::cli
