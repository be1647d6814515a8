#include "editor/app/document_edit_flow.h"

#include "editor/app/aircraft_document.h"
#include "editor/save/save_messages.h"
#include "editor/widgets/gui_text.h"
#include "editor/widgets/message_dlg.h"

namespace rivetbench::app {
using namespace rivetbench::widgets;

bool readyForDocumentEdit(AircraftDocument& document, QWidget* parent, const QString& what) {
    if (!document.status().found) {
        MessageDlgCtr(parent, fromUtf8(save::messages::kLoadFirst), MsgDlgType::Information, QMessageBox::Ok);
        return false;
    }
    const config::AircraftModel& model = document.model();
    if (model.unsavedChanges && model.hasEdits()) document.offerSave(AircraftDocument::Leaving::Rereads);
    if (model.hasEdits()) {
        MessageDlgCtr(
            parent,
            QStringLiteral("Save or drop your unsaved edits first: %1 reads aircraft.cfg again.").arg(what),
            MsgDlgType::Information, QMessageBox::Ok);
        return false;
    }
    return true;
}

} // namespace rivetbench::app
