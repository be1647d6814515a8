#include "editor/app/document_edit_flow.h"

#include "editor/app/cfg_file_watch.h"
#include "editor/app/edit_history.h"
#include "editor/app/gui_prompter.h"
#include "editor/app/tfrm_main.h"
#include "editor/save/line_diff.h"
#include "editor/save/save_messages.h"
#include "editor/widgets/gui_text.h"
#include "editor/widgets/message_dlg.h"

namespace rivetbench::app {
using namespace rivetbench::widgets;

bool readyForDocumentEdit(TfrmMain& main, const QString& what) {
    if (!main.folderStatus().found) {
        MessageDlgCtr(&main, fromUtf8(save::messages::kLoadFirst), MsgDlgType::Information, QMessageBox::Ok);
        return false;
    }
    if (main.model().unsavedChanges && main.model().hasEdits()) main.offerSave(TfrmMain::Leaving::Rereads);
    if (main.model().hasEdits()) {
        MessageDlgCtr(
            &main,
            QStringLiteral("Save or drop your unsaved edits first: %1 reads aircraft.cfg again.").arg(what),
            MsgDlgType::Information, QMessageBox::Ok);
        return false;
    }
    return true;
}

save::CommandResult writeDocumentEdit(TfrmMain& main, const save::DocumentEdit& edit,
                                      const std::function<std::string()>& question, save::FileStore& files) {
    const std::filesystem::path folder = main.folderStatus().folder;
    WatchedFileStore watched(main.fileWatch(), files); // our own write is not another program's
    const save::MergedFile plan = save::planDocumentEdit(folder, edit, watched);
    GuiPrompter prompter(&main, main.environment().sounds.get());
    if (plan.ok) prompter.setDetails(fromUtf8(save::mergedDiff(plan)));
    const save::CommandResult result =
        save::saveDocumentEdit(folder, plan, edit, question(), prompter, watched);
    if (result.outcome == save::Outcome::Done && main.onSaved) main.onSaved();
    return result;
}

bool saveDocumentEditFromWindow(TfrmMain& main, const QString& what, const save::DocumentEdit& edit,
                                const std::function<std::string()>& question) {
    RecordingFileStore files; // the bytes either side of the write are what undo puts back
    const save::CommandResult result = writeDocumentEdit(main, edit, question, files);
    if (result.outcome != save::Outcome::Done || !result.reread) return false;
    main.history().fileWritten(what, std::move(files.before), std::move(files.after));
    return true;
}

} // namespace rivetbench::app
