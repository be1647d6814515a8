#pragma once

#include <QString>
#include <QStringList>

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

} // namespace rivetbench::app
