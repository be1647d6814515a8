#pragma once

// The texts the simulator test loop and the outside launches show, word for word as users know them.

namespace rivetbench::simulator_core::text {

inline constexpr const char* kPlainTitle = "Microsoft Flight Simulator X";
inline constexpr const char* kTagPrefix = "Microsoft Flight Simulator X [Rivetbench Testing: ";

inline constexpr const char* kNoSimulator =
    "Rivetbench cannot locate the FSX.exe file in the location reported in your registry.\r\n"
    "(This may have occured if you manually moved the FSX folder to another location)\r\n\r\n"
    "Please select the path to the FSX.exe file under File Paths on the Settings page.";
inline constexpr const char* kNoFlight =
    "It appears no default flight for starting FSX has been set!\r\n\r\n"
    "Please select a FLT (flight) file under File Paths on the Settings page for\r\n"
    "Rivetbench to launch FSX with, or simply launch FSX normally.";
inline constexpr const char* kAskShutDown =
    "FSX is running and needs to be shut down to re-load the Aircaft, or\r\n"
    "you can set up a Hotkey in FSX to reload the aircraft (See Help - FAQs).\r\n\r\n"
    "Click OK to shut down FSX and restart it again automatically.\r\n"
    "Click Cancel if you don't want to close down FSX (use Hotkey).";
inline constexpr const char* kShuttingDown = "Shutting down FSX, please wait...";
inline constexpr const char* kLaunching = "Launching FSX, please wait...";
inline constexpr const char* kNotStarted = "This program could not be started:\r\n\r\n";
inline constexpr const char* kNotStartedEnd =
    "\r\n\r\n(Please check that the file is a program, and its path in the Settings-Paths section)";

inline constexpr const char* kNoAirEditorPath =
    "The path to the AIR File Editor has not been set.\r\n(Please add it under File Paths on the Settings "
    "page)";
inline constexpr const char* kBadAirEditorPath =
    "This AIR File Editor path is not valid or does not exist:\r\n\r\n";
inline constexpr const char* kBadAirEditorPathEnd =
    "\r\n\r\n(Please set the correct path in the Settings-Paths section)";
inline constexpr const char* kNoHelp =
    "Could not find the Online Help File!\r\n(Fix: Please re-install Rivetbench)";
inline constexpr const char* kNoNews =
    "Could not find the Kestrix News reader!\r\n(Fix: Please re-install Rivetbench)";
inline constexpr const char* kNoBrowser = "No web browser could be started on this computer.\r\n\r\nTo read "
                                          "it, open this address in a browser:\r\n\r\n";

inline constexpr const char* kGeometryNote =
    "Note from the FSX SDK:\r\n\r\n"
    "The airplane's [airplane_geometry] section has been added mainly\r\n"
    "for reference. Although you can edit these values by hand here\r\n"
    "in the aircraft.cfg file, modification of some of these variables will\r\n"
    "have little to no effect on airplane performance, as the flight\r\n"
    "model aerodynamic coefficients are all located in the .air file.";
inline constexpr const char* kReferenceSpeedsNote =
    "Note from the FSX SDK:\r\n\r\n"
    "The values in the [Reference Speeds] section are mainly for reference,\r\n"
    "as the performance of the aircraft is held in the .air file.";

} // namespace rivetbench::simulator_core::text
