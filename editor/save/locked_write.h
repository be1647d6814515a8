#pragma once

#include "editor/save/save_restore.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rivetbench::save {

// How one write of aircraft.cfg is worked out again on the file as it is once the folder is ours.
struct LockedWrite {
    // The merge on the file as it is now (read through the same FileStore).
    std::function<MergedFile()> merge;
    // A question the merged file raises that the user has not answered yet (a value another
    // program changed too, say): asked with the lock let go, then the merge starts over.
    std::function<std::optional<std::string>(const MergedFile&)> question;
    // The user said yes to that question.
    std::function<void(const MergedFile&)> answered;
    // A save takes the one-time backup even when no line changes; a document edit that changes
    // nothing writes nothing.
    bool backUpWhenUnchanged = true;
};

// The end of every write of aircraft.cfg by this program, once the user has said yes: under the
// folder's lock, merges into the file as it is, asks (unlocked) what the merge raises, checks that
// the user may write the file, compares the file once more just before the replace (another program
// that ignores our lock may have written it meanwhile: then everything is merged again, a few times
// at most), takes the one-time backup with the file's permissions and replaces the file atomically.
// No question is ever open while the lock is held.
CommandResult writeUnderLock(const std::filesystem::path& folder, const LockedWrite& how, Prompter& prompter,
                             FileStore& files);

// Takes the folder's lock, or shows why it cannot be had ("Unable to write to <file>" and who holds it).
class FolderLock;
bool lockOrSay(FolderLock& lock, const std::filesystem::path& file, Prompter& prompter);

} // namespace rivetbench::save
