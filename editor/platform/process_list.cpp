#include "editor/platform/process_list.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace rivetbench::platform {
namespace {

namespace fs = std::filesystem;

// A file of /proc as its NUL-separated fields; nullopt when it cannot be read (another user's
// process, or one that has just ended).
std::optional<std::vector<std::string>> fields(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t nul; (nul = bytes.find('\0', start)) != std::string::npos; start = nul + 1)
        parts.push_back(bytes.substr(start, nul - start));
    if (start < bytes.size()) parts.push_back(bytes.substr(start));
    return parts;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The last component of either spelling: "C:\FSX\fsx.exe" and "/games/FSX/fsx.exe" both give fsx.exe.
std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

fs::path comparable(const fs::path& folder) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(folder, ec);
    fs::path normal = (ec ? folder : canonical).lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path()) normal = normal.parent_path(); // no trailing slash
    return normal;
}

// Whether the process's prefix is `prefix`; true when its environment cannot be read.
bool inPrefix(const fs::path& processFolder, const fs::path& prefix) {
    const std::optional<std::vector<std::string>> environment = fields(processFolder / "environ");
    if (!environment) return true;
    std::optional<std::string> winePrefix, home;
    for (const std::string& entry : *environment) {
        if (entry.rfind("WINEPREFIX=", 0) == 0) winePrefix = entry.substr(11);
        if (entry.rfind("HOME=", 0) == 0) home = entry.substr(5);
    }
    fs::path used;
    if (winePrefix && !winePrefix->empty())
        used = *winePrefix;
    else if (home && !home->empty())
        used = fs::path(*home) / ".wine";
    else
        return true; // nothing says which; the name decides
    return comparable(used) == comparable(prefix);
}

} // namespace

bool wineProgramRunning(const fs::path& procRoot, const fs::path& program, const fs::path& prefix) {
    const std::string wanted = lower(program.filename().string());
    if (wanted.empty()) return false;
    // "wine fsx" starts fsx.exe too.
    const std::string stem = wanted.size() > 4 && wanted.ends_with(".exe") ? wanted.substr(0, wanted.size() - 4) : wanted;
    std::error_code ec;
    for (fs::directory_iterator it(procRoot, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string pid = it->path().filename().string();
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        const std::optional<std::vector<std::string>> arguments = fields(it->path() / "cmdline");
        if (!arguments) continue;
        const std::size_t count = std::min<std::size_t>(arguments->size(), 2);
        const bool named = std::any_of(arguments->begin(), arguments->begin() + static_cast<long>(count),
                                       [&](const std::string& a) {
                                           const std::string name = lower(fileName(a));
                                           return name == wanted || name == stem;
                                       });
        if (named && inPrefix(it->path(), prefix)) return true;
    }
    return false;
}

} // namespace rivetbench::platform
