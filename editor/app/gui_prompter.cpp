#include "editor/app/gui_prompter.h"

#include "editor/widgets/gui_text.h"
#include "editor/widgets/message_dlg.h"
#include "editor/widgets/ui_sound.h"

namespace rivetbench::app {
using namespace rivetbench::widgets;

void GuiPrompter::setDetails(std::string_view details) {
    details_ = fromUtf8(details);
}

void GuiPrompter::clickSound() {
    if (sounds_) sounds_->PlayUISound(0);
}

bool GuiPrompter::confirm(std::string_view text, save::Buttons buttons) {
    const auto set = buttons == save::Buttons::YesCancel ? (QMessageBox::Yes | QMessageBox::Cancel)
                                                         : (QMessageBox::Ok | QMessageBox::Cancel);
    const auto answer = MessageDlgCtr(form_, fromUtf8(text), MsgDlgType::Confirmation, set, 0, details_);
    return answer == QMessageBox::Yes || answer == QMessageBox::Ok;
}

save::LeaveAnswer GuiPrompter::askBeforeLeaving(std::string_view text) {
    switch (askSaveDontSaveCancel(form_, fromUtf8(text), details_)) {
    case QMessageBox::Save:
        return save::LeaveAnswer::Save;
    case QMessageBox::Discard:
        return save::LeaveAnswer::DontSave;
    default:
        return save::LeaveAnswer::Cancel;
    }
}

bool GuiPrompter::leaveWithoutSaving(const QString& question) {
    return MessageDlgCtr(form_, question, MsgDlgType::Warning,
                         {{QMessageBox::Discard, QStringLiteral("Do&n't Save")},
                          {QMessageBox::Cancel, QStringLiteral("Cancel")}}) == QMessageBox::Discard;
}

void GuiPrompter::inform(std::string_view text) {
    MessageDlgCtr(form_, fromUtf8(text), MsgDlgType::Information, QMessageBox::Ok);
}

void GuiPrompter::error(std::string_view text) {
    MessageDlgCtr(form_, fromUtf8(text), MsgDlgType::Error, QMessageBox::Ok);
}

} // namespace rivetbench::app
