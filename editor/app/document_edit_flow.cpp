#include "editor/app/document_edit_flow.h"

#include "editor/app/gui_prompter.h"
#include "editor/app/tfrm_main.h"
#include "editor/save/line_diff.h"
#include "editor/widgets/gui_text.h"
#include "editor/widgets/message_dlg.h"

namespace rivetbench::app {

bool readyForDocumentEdit(TfrmMain& main, const QString& what) {
    if (!main.folderStatus().found) {
        MessageDlgCtr(&main, QStringLiteral("Please load an Aircraft.Cfg file first."),
                      MsgDlgType::Information, QMessageBox::Ok);
        return false;
    }
    if (main.model().unsavedChanges && main.model().hasEdits()) main.offerSave();
    if (main.model().hasEdits()) {
        MessageDlgCtr(
            &main,
            QStringLiteral("Save or drop your unsaved edits first: %1 reads aircraft.cfg again.").arg(what),
            MsgDlgType::Information, QMessageBox::Ok);
        return false;
    }
    return true;
}

bool saveDocumentEditFromWindow(TfrmMain& main, const save::DocumentEdit& edit,
                                const std::function<std::string()>& question) {
    const std::filesystem::path folder = main.folderStatus().folder;
    save::FileStore files;
    const save::MergedFile plan = save::planDocumentEdit(folder, edit, files);
    GuiPrompter prompter(&main, main.environment().sounds.get());
    if (plan.ok) prompter.setDetails(fromUtf8(save::mergedDiff(plan)));
    const save::CommandResult result =
        save::saveDocumentEdit(folder, plan, edit, question(), prompter, files);
    if (result.outcome != save::Outcome::Done || !result.reread) return false;
    if (main.onSaved) main.onSaved();
    main.ReadCfg();
    return true;
}

} // namespace rivetbench::app
