#include "editor/app/window_state.h"

#include "editor/app/app_environment.h"
#include "editor/app/sample_aircraft.h"
#include "editor/shell/settings.h"
#include "editor/widgets/gui_text.h"

namespace rivetbench::app {
using namespace rivetbench::widgets;
namespace fs = std::filesystem;

QString startFolder(const shell::Settings& settings, const AppEnvironment& env) {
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
    QStringList folders;
    for (const std::string& folder : env.settings->values().recentFolders)
        folders << fromUtf8(folder);
    return folders;
}

void writeRecentFolders(AppEnvironment& env, const QStringList& folders) {
    std::vector<std::string> list;
    for (const QString& folder : folders)
        list.push_back(folder.toStdString());
    env.settings->set(&shell::Settings::recentFolders, std::move(list));
}

std::optional<std::string> storeWindowState(AppEnvironment& env, const WindowState& state) {
    LiveSettings& settings = *env.settings;
    settings.set(&shell::Settings::top, state.position.y());
    settings.set(&shell::Settings::left, state.position.x());
    settings.set(&shell::Settings::parameterWidth, state.parameterWidth);
    if (!state.chosenFolder.isEmpty()) settings.set(&shell::Settings::lastCfg, state.chosenFolder.toStdString());
    writeRecentFolders(env, state.recentFolders);
    return settings.write(env.settingsFile);
}

} // namespace rivetbench::app
