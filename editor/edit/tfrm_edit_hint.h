#pragma once

#include <QDialog>

class QPushButton;

namespace rivetbench::widgets {
class FocusTextEdit;
class UiSounds;
} // namespace rivetbench::widgets

namespace rivetbench::edit {

class TfrmEditValue;

// TfrmEditHint: "Rivetbench - Edit Popup Hint", where the user rewrites the note of the parameter
// open in the edit dialog, which hides meanwhile. The first save keeps the note as it was in a
// .bak beside it; Restore puts that back. Every way of closing shows the edit dialog again.
class TfrmEditHint : public QDialog {
    Q_OBJECT
  public:
    TfrmEditHint(TfrmEditValue* editValue, widgets::UiSounds* sounds, QWidget* parent = nullptr);

    // imgHintEditClick found a note: shows this editor and hides the edit dialog.
    void open() override;
    bool hintChanged() const { return HintChanged_; }

  public slots:
    void done(int r) override; // FormCloseQuery: every way of closing passes here

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow();
    void loadHint();
    void btnApplyClick();
    void btnRestoreClick();
    void btnCancelClick();
    void playClick();
    QWidget* messageForm();

    TfrmEditValue* editValue_;
    widgets::UiSounds* sounds_;
    widgets::FocusTextEdit* HintEdit_;
    QPushButton* btnRestore_;
    QPushButton* btnApply_;
    QPushButton* btnCancel_;
    bool HintChanged_ = false;
    bool loading_ = false; // text put in by code is not the user's work
};

} // namespace rivetbench::edit
