#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace rivetbench::widgets {
class UiSounds;
}

namespace rivetbench::app {

// TfrmAbout: "About Rivetbench", 332 x 166, centred on the main window, modeless; OK or Esc hide it.
class TfrmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAbout(widgets::UiSounds* sounds, QWidget* parent = nullptr);
    static QString versionText(); // "Version : 0.1.0", the version --version prints

  protected:
    void showEvent(QShowEvent* event) override;    // FormShow: builds the version text
    void keyPressEvent(QKeyEvent* event) override; // FormKeyDown: Esc = OK

  private:
    void btnOKClick();
    widgets::UiSounds* sounds_;
    QLabel* versionLabel_;
};

// TfrmSplash: a borderless 360 x 90 picture, centred on the primary screen.
class TfrmSplash : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmSplash(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace rivetbench::app
