#pragma once

#include "editor/shell/settings.h"

#include <QString>
#include <functional>

class QAction;
class QObject;
class QWidget;

namespace rivetbench::config {
struct TreeNode;
}

namespace rivetbench::app {

class AircraftDocument;
class Navigator;

// The window's controls whose work a plug-in does. Each is disabled until a plug-in connects to
// it and enables it; the buttons, links and keys of the window follow their action.
struct WindowActions {
    QAction* fsx = nullptr;             // the FSX button and Ctrl+F
    QAction* help = nullptr;            // the help link and F1
    QAction* news = nullptr;            // the news link
    QAction* website = nullptr;         // the web link and the maker notice
    QAction* sdkNote = nullptr;         // the SDK-note link under a section
    QAction* launchAirEditor = nullptr; // the air-file editor link and the Settings page's button
    QAction* editCurrent = nullptr;     // the Settings page's raw editor of aircraft.cfg
    QAction* editOriginal = nullptr;    // ... and of aircraft.tab
    QAction* editHint = nullptr;        // the edit dialog's note icon
};

// What a plug-in (the raw editors, the simulator loop) gets of the window: the document, a
// navigator, the actions, and the window only as the parent of its own windows and questions.
class PlugInHost {
  public:
    virtual ~PlugInHost() = default;
    virtual AircraftDocument& document() = 0;
    virtual Navigator& navigator() = 0;
    virtual const WindowActions& actions() const = 0;
    virtual QWidget& dialogParent() = 0;
    // The settings as the Settings page holds them now (both the same: the page is bound to them).
    virtual shell::Settings currentSettings() const = 0;
    virtual const shell::Settings& settings() const = 0;
    // The aircraft's title as the Main page shows it.
    virtual QString aircraftTitle() const = 0;
    // The tree node whose panel the Config page shows now; null on the other pages.
    virtual const config::TreeNode* shownNode() const = 0;
    // A view that shows a line of aircraft.cfg (0-based): asked in turn by the navigator until
    // one does. It is dropped with `owner`.
    virtual void addLineViewer(QObject* owner, std::function<bool(int line)> show) = 0;
};

} // namespace rivetbench::app
