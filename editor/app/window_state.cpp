#include "editor/app/window_state.h"

#include "editor/app/app_environment.h"
#include "editor/app/sample_aircraft.h"
#include "editor/app/settings.h"
#include "editor/widgets/gui_text.h"

#include <QSettings>

namespace rivetbench::app {
namespace fs = std::filesystem;

QString startFolder(const Settings& settings, const AppEnvironment& env) {
    if (!settings.lastCfg.empty()) return QString::fromStdString(settings.lastCfg);
    const fs::path sim = env.simulatorFolder();
    if (!sim.empty()) {
        const fs::path c172 = sim / "SimObjects" / "Airplanes" / "C172";
        std::error_code ec;
        if (fs::is_directory(c172, ec)) return toQString(c172);
    }
    // Nothing configured and no simulator: a working copy of the bundled sample.
    const fs::path sample = sampleAircraftFolder(env.userDataFolder);
    return sample.empty() ? QString() : toQString(sample);
}

QStringList readRecentFolders(const AppEnvironment& env) {
    QSettings store(toQString(env.userDataFolder / "recent.ini"), QSettings::IniFormat);
    return store.value(QStringLiteral("folders")).toStringList();
}

void writeRecentFolders(const AppEnvironment& env, const QStringList& folders) {
    QSettings store(toQString(env.userDataFolder / "recent.ini"), QSettings::IniFormat);
    store.setValue(QStringLiteral("folders"), folders);
}

} // namespace rivetbench::app
