#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace rivetbench::shell {
struct Settings;
}

namespace rivetbench::app {

struct AppEnvironment;

// The folder the window opens at start: the one used last, else the simulator's default Cessna,
// else a working copy of the bundled sample; empty when there is none.
QString startFolder(const shell::Settings& settings, const AppEnvironment& env);

// The recent folders of the Main page, kept with the other settings.
QStringList readRecentFolders(const AppEnvironment& env);
void writeRecentFolders(AppEnvironment& env, const QStringList& folders);

// What the window leaves for its next start: where it stood, the parameter column's width, the
// folder chosen (empty: not chosen this time, so the stored one stays) and the recent folders.
struct WindowState {
    QPoint position;
    int parameterWidth = 0;
    QString chosenFolder;
    QStringList recentFolders;
};
// Written to the settings file with every other setting; the error when it cannot be.
std::optional<std::string> storeWindowState(AppEnvironment& env, const WindowState& state);

} // namespace rivetbench::app
