#pragma once

#include <QString>
#include <QStringList>

namespace rivetbench::app {

struct AppEnvironment;
struct Settings;

// The folder the window opens at start: the one used last, else the simulator's default Cessna,
// else a working copy of the bundled sample; empty when there is none.
QString startFolder(const Settings& settings, const AppEnvironment& env);

// The recent folders of the Main page, kept in the user's data folder.
QStringList readRecentFolders(const AppEnvironment& env);
void writeRecentFolders(const AppEnvironment& env, const QStringList& folders);

} // namespace rivetbench::app
