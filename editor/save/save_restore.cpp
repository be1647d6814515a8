#include "editor/save/save_restore.h"

#include "editor/config/aircraft_folder.h"
#include "editor/config/file_io.h"
#include "editor/save/save_messages.h"
#include "editor/save/write_cfg.h"

namespace rivetbench::save {
namespace {

bool loaded(const config::AircraftModel& model) {
    const config::SectionTable& first = model.variationTable(0);
    return !first.rows.empty() && !first.rows.front().value.empty();
}

std::filesystem::path cfgPath(const SaveContext& ctx) {
    return ctx.folder / config::kCfgFileName;
}
std::filesystem::path backupPath(const SaveContext& ctx) {
    return ctx.folder / config::kBackupFileName;
}

} // namespace

MergedFile mergeAircraftFile(const SaveContext& ctx, FileStore& files) {
    MergedFile result;
    const config::FileRead current = files.read(cfgPath(ctx));
    if (!current.ok) {
        result.error =
            "Unable to write to " + config::pathToUtf8(cfgPath(ctx)) + "\r\n(" + current.error + ")";
        return result;
    }
    config::ProfileDocument doc = config::ProfileDocument::fromBytes(current.bytes);
    for (const Change& c : findConflicts(doc, collectChanges(*ctx.model))) {
        const Target t = targetOf(doc, c);
        result.conflicts.push_back("[" + config::toUtf8(t.section, ctx.encoding) + "] " +
                                   config::toUtf8(t.key, ctx.encoding));
    }
    if (auto refused = WriteCfg(doc, *ctx.model, ctx.removeBlanks)) {
        result.error = config::toUtf8(*refused, ctx.encoding);
        return result;
    }
    result.ok = true;
    result.original = current.bytes;
    result.merged = doc.toBytes();
    return result;
}

std::string saveQuestion(const MergedFile& plan) {
    (void)plan;
    return std::string(messages::kConfirmSave);
}

std::string conflictQuestion(const std::vector<std::string>& keys) {
    std::string text = "Another program changed these values in aircraft.cfg after it was read, and you "
                       "have edited them too:\r\n";
    for (const std::string& key : keys)
        text += "\r\n    " + key;
    text += "\r\n\r\nReplace them with your values?";
    return text;
}

CommandResult btnSaveClick(const SaveContext& ctx, Prompter& prompter, FileStore& files) {
    prompter.clickSound();
    if (!loaded(*ctx.model)) {
        prompter.inform(messages::kLoadFirst);
        return {Outcome::NotLoaded};
    }
    // Everything is worked out before the first file changes, so a refusal writes nothing; the
    // question says what the save will do.
    const MergedFile file = mergeAircraftFile(ctx, files);
    if (ctx.leaving) {
        switch (prompter.askBeforeLeaving(saveQuestion(file))) {
        case LeaveAnswer::Save:
            break;
        case LeaveAnswer::DontSave:
            return {Outcome::Discarded};
        case LeaveAnswer::Cancel:
            return {Outcome::Cancelled};
        }
    } else if (!prompter.confirm(saveQuestion(file), Buttons::YesCancel)) {
        return {Outcome::Cancelled};
    }
    if (!file.ok) {
        prompter.error(file.error);
        return {Outcome::Failed};
    }
    if (!file.conflicts.empty() && !prompter.confirm(conflictQuestion(file.conflicts), Buttons::YesCancel))
        return {Outcome::Cancelled};
    const bool backupMade = !files.exists(backupPath(ctx));
    if (backupMade) {
        // The backup is a new file of ours: whatever stands at its name is replaced, never written through.
        if (auto failed = files.replace(backupPath(ctx), file.original, config::LinkHandling::Replace)) {
            prompter.error("The backup copy (aircraft.tab) could not be made, so nothing was saved.\r\n\r\n" +
                           *failed);
            return {Outcome::Failed};
        }
    }
    if (file.merged != file.original) {
        if (auto failed = files.replace(cfgPath(ctx), file.merged)) {
            // The folder goes back to how it was: a backup of a save that never happened would
            // mark the aircraft as edited.
            std::string message = *failed;
            if (backupMade) {
                if (auto kept = files.remove(backupPath(ctx)))
                    message +=
                        "\r\n\r\nThe backup made for this save could not be removed again:\r\n" + *kept;
            }
            prompter.error(message);
            return {Outcome::Failed};
        }
    }
    prompter.inform(backupMade ? messages::kSavedWithBackup : messages::kSavedNoBackup);
    return {Outcome::Done, true, backupMade};
}

CommandResult btnRestoreClick(const SaveContext& ctx, Prompter& prompter, FileStore& files) {
    prompter.clickSound();
    if (!loaded(*ctx.model)) {
        prompter.inform(messages::kLoadFirst);
        return {Outcome::NotLoaded};
    }
    if (!files.exists(backupPath(ctx))) {
        // Unsaved edits stay: there is nothing to read again.
        prompter.inform(messages::kNoBackup);
        return {Outcome::NoBackup};
    }
    const std::string title = config::toUtf8(ctx.model->variationTable(0).rows.front().value, ctx.encoding);
    const std::string question =
        std::string(messages::kRestoreQuestionHead) + title + std::string(messages::kRestoreQuestionPath) +
        config::pathToUtf8(cfgPath(ctx)) + std::string(messages::kRestoreQuestionTail);
    if (!prompter.confirm(question, Buttons::OkCancel)) return {Outcome::Cancelled};

    if (auto failed = files.copy(backupPath(ctx), cfgPath(ctx))) {
        prompter.error(*failed + "\r\n\r\nThe backup (aircraft.tab) was kept.");
        return {Outcome::Failed};
    }
    if (auto failed = files.remove(backupPath(ctx))) {
        prompter.error("The original Aircraft.Cfg file has been restored, but the backup could not be "
                       "removed.\r\n\r\n" +
                       *failed);
        return {Outcome::Done, true};
    }
    prompter.inform(messages::kRestored);
    return {Outcome::Done, true};
}

} // namespace rivetbench::save
