#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rivetbench::shell {

inline constexpr std::string_view kSettingsFileName = "Rivetbench.ini";

// A key of Rivetbench.ini: where it lives, and its value when the file does not have it.
template <class T> struct SettingKey {
    std::string_view section, name;
    T def;
};

// Every key, declared once: the struct below, the file code and the Settings page take their
// defaults from here. Window positions and the paths get theirs worked out at start.
namespace keys {
inline constexpr std::string_view kWindowPos = "WindowPos";
inline constexpr std::string_view kGenSettings = "GenSettings";
inline constexpr SettingKey<int> kTop{kWindowPos, "Top", 0};
inline constexpr SettingKey<int> kLeft{kWindowPos, "Left", 0};
inline constexpr SettingKey<std::string_view> kLastCfg{kGenSettings, "LastCfg", ""};
inline constexpr SettingKey<bool> kMinimize{kGenSettings, "Minimize", false};
inline constexpr SettingKey<bool> kExpandTree{kGenSettings, "ExpandTree", true};
inline constexpr SettingKey<std::string_view> kFSEditPath{kGenSettings, "FSEditPath", ""};
inline constexpr SettingKey<bool> kRemoveComments{kGenSettings, "RemoveComments", true};
inline constexpr SettingKey<bool> kRemoveBlanks{kGenSettings, "RemoveBlanks", true};
inline constexpr SettingKey<std::string_view> kFSXExePath{kGenSettings, "FSXExePath", ""};
inline constexpr SettingKey<std::string_view> kDefaultFlight{kGenSettings, "DefaultFlight", ""};
inline constexpr SettingKey<long> kFSXStartupDelay{kGenSettings, "FSXStartupDelay", 1000};
inline constexpr long kMinStartupDelayMs = 0;     // a hand-edited FSXStartupDelay is brought into
inline constexpr long kMaxStartupDelayMs = 60000; // this range, and the log says so
inline constexpr SettingKey<int> kParameterWidth{kGenSettings, "ParameterWidth", 0};
} // namespace keys

// The contents of Rivetbench.ini. While the window runs these live in the Settings page controls.
struct Settings {
    int top = keys::kTop.def;
    int left = keys::kLeft.def;
    std::string lastCfg; // as stored; empty when never set
    bool minimize = keys::kMinimize.def;
    bool expandTree = keys::kExpandTree.def;
    bool removeComments = keys::kRemoveComments.def;
    bool removeBlanks = keys::kRemoveBlanks.def;
    std::string fsEditPath; // read only when the key exists
    std::string fsxExePath;
    std::string defaultFlight;
    // The tables' Parameter column as the user set it; 0: sized to the captions.
    int parameterWidth = keys::kParameterWidth.def;
    long fsxStartupDelay = keys::kFSXStartupDelay.def; // read, never written
};

// What ReadIniFile needs from the rest of the program for its defaults.
struct SettingsDefaults {
    int centredTop = 0;                                // screen height div 2 - window height div 2
    int centredLeft = 0;                               // screen width div 2 - window width div 2
    std::function<std::filesystem::path()> fsxPath;    // GetFSXPath
    std::function<std::filesystem::path()> fsDocsPath; // GetFSDocsPath
};

// ReadIniFile: every key with its default; a missing or unreadable file reads as empty. Only the
// exact word "True" is true. FSXExePath and DefaultFlight get their derived defaults.
// FSXStartupDelay outside kMinStartupDelayMs..kMaxStartupDelayMs is clamped, with a line on std::clog.
Settings ReadIniFile(const std::filesystem::path& file, const SettingsDefaults& defaults);

// WriteIniFile: writes the keys in order, LastCfg only when selectedFolder is not empty,
// FSEditPath only when set; never deletes a key, never writes FSXStartupDelay. Unknown lines stay.
// Returns "Unable to write to <path>" (and the reason) on failure.
std::optional<std::string> WriteIniFile(const std::filesystem::path& file, const Settings& settings,
                                        const std::string& selectedFolder);

// Whether a new file can be made in the folder (its mode alone does not say, for root or a
// read-only mount).
bool folderWritable(const std::filesystem::path& folder);

// Where Rivetbench.ini lives: the program folder when a file can be written there, else the
// user's configuration folder (same name and format).
std::filesystem::path settingsFilePath(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& userConfigFolder);

} // namespace rivetbench::shell
