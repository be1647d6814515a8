#pragma once

#include <functional>

namespace rivetbench::app {

class PlugInHost;
struct AppEnvironment;

// The windows that libraries above this one plug into the main window once it exists.
using AttachWindows = std::function<void(PlugInHost& window, AppEnvironment& env)>;

// The program: single-instance guard, administrator test, splash, main window, message loop.
int runRivetbench(int argc, char** argv, const AttachWindows& attachWindows = {});

} // namespace rivetbench::app
