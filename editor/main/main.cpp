#include "editor/app/app_environment.h"
#include "editor/app/application.h"
#include "editor/rawedit/raw_editors.h"
#include "editor/simulator/simulator_control.h"

int main(int argc, char** argv) {
    using namespace rivetbench;
    return app::runRivetbench(argc, argv, [](app::PlugInHost& window, app::AppEnvironment& env) {
        rawedit::attachRawEditors(window, env.sounds.get());
        simulator::attachSimulator(window, env);
    });
}
