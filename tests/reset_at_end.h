#pragma once

#include <utility>

namespace rivetbench::test {

// Runs `reset` when the scope ends, however it ends: a global hook a test sets is taken off again
// even when a failed assertion returns early.
template <class Reset> class ResetAtEnd {
  public:
    explicit ResetAtEnd(Reset reset) : reset_(std::move(reset)) {}
    ~ResetAtEnd() { reset_(); }
    ResetAtEnd(const ResetAtEnd&) = delete;
    ResetAtEnd& operator=(const ResetAtEnd&) = delete;

  private:
    Reset reset_;
};

} // namespace rivetbench::test
