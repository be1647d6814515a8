#pragma once

#include "editor/app/document_prompter.h"

#include <QString>

class QWidget;

namespace rivetbench::widgets {
class UiSounds;
}

namespace rivetbench::app {

// The questions of Save and Restore as message boxes centred on the window.
class GuiPrompter : public DocumentPrompter {
  public:
    GuiPrompter(QWidget* form, widgets::UiSounds* sounds) : form_(form), sounds_(sounds) {}
    void clickSound() override;
    bool confirm(std::string_view text, save::Buttons buttons) override;
    // Save, Don't Save, Cancel; Esc is Cancel.
    save::LeaveAnswer askBeforeLeaving(std::string_view text) override;
    void inform(std::string_view text) override;
    void error(std::string_view text) override;
    // Shown behind "Show Details..." of the next question.
    void setDetails(std::string_view details) override;
    bool leaveWithoutSaving(const QString& question) override;

  private:
    QWidget* form_;
    widgets::UiSounds* sounds_;
    QString details_;
};

} // namespace rivetbench::app
