#pragma once

#include "editor/save/prompter.h"

#include <QString>

namespace rivetbench::app {

// The questions a document asks: the save library's, the lines a save would change (shown with
// the next question, behind "Show Details..."), and whether to leave without text that the file
// cannot store.
class DocumentPrompter : public save::Prompter {
  public:
    bool confirm(std::string_view, save::Buttons) override { return false; }
    void inform(std::string_view) override {}
    void error(std::string_view) override {}
    // Don't Save (true) or Cancel.
    virtual bool leaveWithoutSaving(const QString& question) { return (void)question, false; }
};

} // namespace rivetbench::app
