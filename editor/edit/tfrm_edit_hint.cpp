#include "editor/edit/tfrm_edit_hint.h"

#include "editor/widgets/dialog_face.h"
#include "editor/widgets/focus_text_edit.h"
#include "editor/widgets/gui_text.h"
#include "editor/widgets/message_dlg.h"
#include "editor/widgets/ui_sound.h"
#include "editor/edit/balloon.h"
#include "editor/hints/hint_files.h"
#include "editor/edit/tfrm_edit_value.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace rivetbench::edit {
using namespace rivetbench::widgets;

namespace {

const QString kEmptyHint = QStringLiteral("Please enter in a Hint for this parameter!");
const QString kNoChanges = QStringLiteral("No changes were made to this Hint!");
const QString kSaveQuestion = QStringLiteral("Save changes to this Popup Hint?");
const QString kNoBackup = QStringLiteral("There is no backup for this Hint!");
const QString kRestoreQuestion = QStringLiteral("Restore this Popup Hint to the original?");

QString failureText(const hints::HintChange& change) {
    using Outcome = hints::HintChange::Outcome;
    QString what;
    switch (change.outcome) {
    case Outcome::BackupFailed:
        what = QStringLiteral("The Hint was not saved: its backup copy could not be made.");
        break;
    case Outcome::WriteFailed:
        what = QStringLiteral("The Hint was not saved; the file is as it was.");
        break;
    case Outcome::RestoreFailed:
        what = QStringLiteral("The Hint was not restored; the Hint and its backup are as they were.");
        break;
    case Outcome::BackupNotRemoved:
        what = QStringLiteral("The Hint was restored, but its backup could not be deleted.");
        break;
    case Outcome::Done:
    case Outcome::NoBackup:
        break;
    }
    return what + QStringLiteral("\r\n") + fromUtf8(change.detail);
}

QPushButton* placeButton(const char* name, const char* text, int x, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 179, 84, 29);
    return b;
}

} // namespace

TfrmEditHint::TfrmEditHint(TfrmEditValue* editValue, UiSounds* sounds, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      editValue_(editValue), sounds_(sounds) {
    setObjectName(QStringLiteral("TfrmEditHint"));
    setWindowTitle(QStringLiteral("Rivetbench - Edit Popup Hint"));
    setFixedSize(332, 220);
    // Shown without a loop of its own, yet the main window stays out of reach as it was while the
    // edit dialog, hidden now, was open.
    setWindowModality(Qt::WindowModal);

    applyDialogFace(this, 166);

    auto* label = new QLabel(QStringLiteral("Edit SDK Note:"), this);
    label->setObjectName(QStringLiteral("lbEditNote"));
    label->move(18, 12);
    label->adjustSize();

    HintEdit_ = new FocusTextEdit(this);
    HintEdit_->setObjectName(QStringLiteral("HintEdit"));
    HintEdit_->setGeometry(18, 30, 296, 125);
    HintEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HintEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette white = HintEdit_->palette();
    white.setColor(QPalette::Base, Qt::white);
    HintEdit_->setPalette(white);
    // HintEditSelectionChange: typing, a click or an arrow key all count as the user's work.
    auto changed = [this] {
        if (!loading_) HintChanged_ = true;
    };
    connect(HintEdit_, &QPlainTextEdit::cursorPositionChanged, this, changed);
    connect(HintEdit_, &QPlainTextEdit::selectionChanged, this, changed);
    HintEdit_->viewport()->installEventFilter(this); // a click that leaves the caret where it was

    btnRestore_ = placeButton("btnRestore", "&Restore", 18, this);
    btnApply_ = placeButton("btnApply", "&Apply", 138, this);
    btnCancel_ = placeButton("btnCancel", "&Cancel", 230, this);
    for (QPushButton* b : {btnRestore_, btnApply_, btnCancel_})
        b->setAutoDefault(false); // Enter in the text box is a line break, never a button
    connect(btnRestore_, &QPushButton::clicked, this, &TfrmEditHint::btnRestoreClick);
    connect(btnApply_, &QPushButton::clicked, this, &TfrmEditHint::btnApplyClick);
    connect(btnCancel_, &QPushButton::clicked, this, &TfrmEditHint::btnCancelClick);
    setTabOrder(HintEdit_, btnRestore_);
    setTabOrder(btnRestore_, btnApply_);
    setTabOrder(btnApply_, btnCancel_);
}

void TfrmEditHint::open() {
    show();
    editValue_->hide();
}

void TfrmEditHint::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
    QDialog::showEvent(event);
    FormShow();
}

void TfrmEditHint::FormShow() {
    editValue_->SetTheHintPath(); // resolves the note afresh (and sounds, when armed)
    loadHint();
    editValue_->balloonControl()->HideBalloon();
    HintEdit_->setFocus();
}

void TfrmEditHint::loadHint() {
    loading_ = true;
    const auto bytes = hints::LoadTheHint(editValue_->hintFile());
    HintEdit_->setPlainText(bytes ? fromFileText(*bytes, config::TextEncoding::Ansi).remove(QLatin1Char('\r'))
                                  : QString());
    loading_ = false;
    HintChanged_ = false;
}

bool TfrmEditHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HintEdit_->viewport() && event->type() == QEvent::MouseButtonPress) HintChanged_ = true;
    return QDialog::eventFilter(watched, event);
}

void TfrmEditHint::done(int r) {
    HintChanged_ = false; // FormCloseQuery: closing is always allowed
    QDialog::done(r);
    editValue_->show();
}

QWidget* TfrmEditHint::messageForm() {
    return parentWidget() ? parentWidget() : this;
}

void TfrmEditHint::playClick() {
    if (sounds_) sounds_->PlayUISound(0);
}

void TfrmEditHint::btnApplyClick() {
    playClick();
    const QString text = HintEdit_->toPlainText();
    if (text.isEmpty()) {
        MessageDlgCtr(messageForm(), kEmptyHint, MsgDlgType::Information, QMessageBox::Ok);
        return;
    }
    if (!HintChanged_) {
        MessageDlgCtr(messageForm(), kNoChanges, MsgDlgType::Information, QMessageBox::Ok);
        return;
    }
    // Notes are Windows-1252 files: a character they cannot hold would be written as "?".
    QString refused;
    const auto stored = toFileTextExact(text, config::TextEncoding::Ansi, &refused);
    if (!stored) {
        MessageDlgCtr(messageForm(),
                      QStringLiteral("This note's file (%1) cannot store these characters: %2\r\n\r\nThe "
                                     "note was not changed.")
                          .arg(fromUtf8(config::encodingName(config::TextEncoding::Ansi)), refused),
                      MsgDlgType::Error, QMessageBox::Ok);
        return;
    }
    if (MessageDlgCtr(messageForm(), kSaveQuestion, MsgDlgType::Confirmation,
                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    const std::string bytes = hints::withCrLf(*stored);
    const hints::HintChange change = hints::saveHint(editValue_->hintFile(), bytes);
    if (!change.ok()) {
        MessageDlgCtr(messageForm(), failureText(change), MsgDlgType::Error, QMessageBox::Ok);
        return;
    }
    accept();
}

void TfrmEditHint::btnRestoreClick() {
    playClick();
    const hints::HintFile& hint = editValue_->hintFile();
    if (!hints::hasBackup(hint)) {
        MessageDlgCtr(messageForm(), kNoBackup, MsgDlgType::Information, QMessageBox::Ok);
        return;
    }
    if (MessageDlgCtr(messageForm(), kRestoreQuestion, MsgDlgType::Confirmation,
                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    const hints::HintChange change = hints::restoreHint(hint);
    if (!change.ok()) MessageDlgCtr(messageForm(), failureText(change), MsgDlgType::Error, QMessageBox::Ok);
    // The restored user's copy may have gone in favour of the shipped note: resolve again.
    editValue_->resolveHintFile();
    loadHint();
}

void TfrmEditHint::btnCancelClick() {
    playClick();
    reject();
}

} // namespace rivetbench::edit
