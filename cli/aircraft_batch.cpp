#include "cli/aircraft_batch.h"

#include "editor/config/aircraft_folder.h"
#include "editor/config/ascii_text.h"
#include "editor/config/file_io.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#define RB_ISATTY(fd) _isatty(fd)
#define RB_FILENO(f) _fileno(f)
#else
#include <unistd.h>
#define RB_ISATTY(fd) isatty(fd)
#define RB_FILENO(f) fileno(f)
#endif

namespace rivetbench::cli {
namespace fs = std::filesystem;

namespace {

void walk(const fs::path& folder, std::vector<fs::path>& out, int depth) {
    std::error_code ec;
    std::vector<fs::path> subfolders;
    bool aircraft = false;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code kindEc;
        const fs::path& p = it->path();
        if (it->is_directory(kindEc)) {
            if (!it->is_symlink(kindEc)) subfolders.push_back(p); // links could loop
        } else if (config::equalsIgnoreCase(config::pathToUtf8(p.filename()), config::kCfgFileName) &&
                   it->is_regular_file(kindEc)) {
            aircraft = true;
        }
    }
    if (aircraft) {
        out.push_back(folder);
        return;
    }
    if (depth > 32) return;
    for (const fs::path& sub : subfolders)
        walk(sub, out, depth + 1);
}

} // namespace

std::vector<fs::path> aircraftBelow(const fs::path& root) {
    std::vector<fs::path> out;
    walk(root, out, 0);
    std::sort(out.begin(), out.end());
    return out;
}

FolderList foldersFor(const Args& args, std::vector<std::string> named) {
    FolderList list;
    list.folders = std::move(named);
    if (args.all) {
        std::error_code ec;
        const fs::path root = config::pathFromUtf8(*args.all);
        if (!fs::is_directory(root, ec)) {
            list.error = "--all needs a folder: " + *args.all;
            list.folders.clear();
            return list;
        }
        for (const fs::path& p : aircraftBelow(root))
            list.folders.push_back(config::pathToUtf8(p));
    }
    list.several = args.all.has_value() || list.folders.size() > 1;
    return list;
}

Progress::Progress(std::string verb, std::size_t total, bool batch)
    : verb_(std::move(verb)), total_(total), enabled_(batch && total > 1 && RB_ISATTY(RB_FILENO(stderr))) {}

Progress::~Progress() {
    clear();
}

void Progress::step(const std::string& folder) {
    ++done_;
    if (!enabled_) return;
    std::string name = config::pathToUtf8(config::pathFromUtf8(folder).filename());
    if (name.size() > 40) name = name.substr(0, 37) + "...";
    std::cerr << "\r\033[K" << verb_ << " " << done_ << "/" << total_ << " " << name << std::flush;
    shown_ = true;
}

void Progress::clear() {
    if (!shown_) return;
    std::cerr << "\r\033[K" << std::flush;
    shown_ = false;
}

} // namespace rivetbench::cli
