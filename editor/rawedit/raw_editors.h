#pragma once

#include "editor/rawedit/tfrm_cfg_viewer.h"

#include <QObject>
#include <QPointer>

namespace rivetbench::app {
class AircraftDocument;
class PlugInHost;
}
namespace rivetbench::widgets {
class UiSounds;
}

namespace rivetbench::rawedit {

// The two raw editors plugged into the main window: its launchers, its save, restore and folder
// changes, and its closing, each of which asks before unsaved editor text would be lost.
class RawEditors : public QObject {
    Q_OBJECT
  public:
    RawEditors(app::PlugInHost& host, widgets::UiSounds* sounds);

    TfrmCfgViewer* current() const { return current_; }
    TfrmCfgViewer* original() const { return original_; }

    void imgManEditClick();
    void imgManEditOrgClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool confirmDroppingTableEdits(TfrmCfgViewer* viewer);
    void playClick();

    app::AircraftDocument& document_;
    QWidget& main_; // the window: the editors' parent, whose closing they answer first
    widgets::UiSounds* sounds_;
    QPointer<TfrmCfgViewer> current_;
    QPointer<TfrmCfgViewer> original_;
};

// Creates the editors, owned by the main window, and connects them to it.
RawEditors* attachRawEditors(app::PlugInHost& host, widgets::UiSounds* sounds);

} // namespace rivetbench::rawedit
