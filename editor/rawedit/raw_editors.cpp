#include "editor/rawedit/raw_editors.h"

#include "editor/app/aircraft_document.h"
#include "editor/app/cfg_file_watch.h"
#include "editor/app/place.h"
#include "editor/app/plug_in_host.h"
#include "editor/rawedit/tfrm_cfg_viewer.h"
#include "editor/widgets/gui_text.h"
#include "editor/widgets/message_dlg.h"
#include "editor/widgets/ui_sound.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>

namespace rivetbench::rawedit {
namespace {

using widgets::MessageDlgCtr;
using widgets::MsgDlgType;

const char* const kLoadFirst = "Before editing please load an aircraft first!";
const char* const kNoBackup = "No backup of the original has been made!\n"
                              "\n"
                              "(A backup is made on saving any changes,\n"
                              "however you can manually edit the current\n"
                              "aircraft.cfg which in fact is the original file -\n"
                              "Click 'OK' now to open the manual editor)";
const char* const kTableEdits = "The tables hold changes that are not saved yet.\n"
                                "\n"
                                "Saving this file reads aircraft.cfg into the tables again, which drops "
                                "those changes. Save this file anyway?";

bool fileIn(const QString& folder, const char* name) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(QString::fromLatin1(name))).isFile();
}

} // namespace

RawEditors::RawEditors(app::PlugInHost& host, widgets::UiSounds* sounds)
    : QObject(&host.dialogParent()), document_(host.document()), main_(host.dialogParent()), sounds_(sounds) {
    QWidget& main = main_;
    setObjectName("rawEditors");
    current_ = new TfrmCfgViewer(CfgFile::Current, &main);
    original_ = new TfrmCfgViewer(CfgFile::Original, &main);
    for (TfrmCfgViewer* viewer : {current_.data(), original_.data()}) {
        viewer->aircraftFolder = [this] { return document_.folder(); };
        viewer->mainFileWatch = document_.fileWatch();
    }

    // Only aircraft.cfg is what the tables show: its save reads them again, after a question when
    // that would drop their edits. A save of the backup leaves the tables alone.
    current_->confirmWrite = [this] { return confirmDroppingTableEdits(current_); };
    connect(current_, &TfrmCfgViewer::fileWritten, &document_, &app::AircraftDocument::reread);

    const app::WindowActions& actions = host.actions();
    connect(actions.editCurrent, &QAction::triggered, this, &RawEditors::imgManEditClick);
    connect(actions.editOriginal, &QAction::triggered, this, &RawEditors::imgManEditOrgClick);
    actions.editCurrent->setEnabled(true);
    actions.editOriginal->setEnabled(true);
    connect(&document_, &app::AircraftDocument::saved, this, [this] {
        for (TfrmCfgViewer* viewer : {current_.data(), original_.data()})
            if (viewer) viewer->fileReplacedByMainWindow();
    });
    connect(document_.fileWatch(), &app::CfgFileWatch::ownFileChange, this,
            [this](const QString& path, bool removed, const QByteArray& bytes) {
                std::optional<std::string> content;
                if (!removed) content = bytes.toStdString();
                for (TfrmCfgViewer* viewer : {current_.data(), original_.data()})
                    if (viewer) viewer->mainWindowWrites(path, content);
            });
    connect(&document_, &app::AircraftDocument::leavingFolder, this, [this](app::Veto& veto) {
        for (TfrmCfgViewer* viewer : {current_.data(), original_.data()})
            if (!veto.refused && viewer && !viewer->settleBeforeFolderChange()) veto.refused = true;
    });
    connect(&document_, &app::AircraftDocument::folderChanged, this, [this] {
        if (current_ && current_->isVisible()) current_->ReLoadTheCfgFile();
        // The backup editor follows the new aircraft only when it has a backup too.
        if (original_ && original_->isVisible()) {
            if (fileIn(document_.folder(), "aircraft.tab"))
                original_->ReLoadTheCfgFile();
            else
                original_->hide();
        }
    });
    host.addLineViewer(this, [this](int line) {
        if (!fileIn(document_.folder(), "aircraft.cfg")) return false;
        current_->open();
        current_->showLine(line);
        return true;
    });
    main_.installEventFilter(this);
}

void RawEditors::playClick() {
    if (sounds_) sounds_->PlayUISound(0);
}

// The Settings page has played the click already.
void RawEditors::imgManEditClick() {
    if (!fileIn(document_.folder(), "aircraft.cfg")) {
        MessageDlgCtr(&main_, QString::fromLatin1(kLoadFirst), MsgDlgType::Information, QMessageBox::Ok);
        return;
    }
    current_->open();
}

void RawEditors::imgManEditOrgClick() {
    const QString folder = document_.folder();
    if (!fileIn(folder, "aircraft.cfg")) {
        MessageDlgCtr(&main_, QString::fromLatin1(kLoadFirst), MsgDlgType::Information, QMessageBox::Ok);
        return;
    }
    if (fileIn(folder, "aircraft.tab")) {
        original_->open();
        return;
    }
    if (MessageDlgCtr(&main_, QString::fromLatin1(kNoBackup), MsgDlgType::Information,
                      QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok) {
        playClick();
        imgManEditClick();
    }
}

bool RawEditors::confirmDroppingTableEdits(TfrmCfgViewer* viewer) {
    if (!document_.unsaved()) return true;
    return MessageDlgCtr(viewer, QString::fromLatin1(kTableEdits), MsgDlgType::Confirmation,
                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Closing the main window ends the program: each editor's close question comes first.
bool RawEditors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &main_ && event->type() == QEvent::Close) {
        for (TfrmCfgViewer* viewer : {current_.data(), original_.data()})
            if (viewer && viewer->isVisible() && !viewer->close()) {
                event->ignore();
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}

RawEditors* attachRawEditors(app::PlugInHost& host, widgets::UiSounds* sounds) {
    return new RawEditors(host, sounds);
}

} // namespace rivetbench::rawedit
