#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rivetbench::hints {

// Where the notes live. `shipped` is the program folder's dat/; `user` is set only when the
// program folder cannot be written (an installed program): changed notes and their backups go
// there, and a note there wins over the shipped one of the same name.
struct HintFolders {
    std::filesystem::path shipped;
    std::filesystem::path user;
};

// The note resolved for one caption (HintFilePath), with the places a change and its backup go.
struct HintFile {
    std::filesystem::path read;    // the note shown; may not exist
    std::filesystem::path write;   // where a changed note is saved
    std::filesystem::path shipped; // the shipped note of the same name
    std::filesystem::path backup() const;
    bool exists() const;
};

// The shared note a caption falls back to when it has no file of its own ("Engine No" for
// "Engine No. 2"), or nullopt. Prefixes and names compare case-sensitively, in a fixed order.
std::optional<std::string_view> familyHintName(std::string_view caption);

// SetTheHintPath: the caption's own "<caption>.hnt" when it exists in either folder, else its
// family's file (not tested for existence), else the caption's own missing file. The caption is
// UTF-8.
HintFile SetTheHintPath(std::string_view caption, const HintFolders& folders);

// The note's bytes as stored (Windows-1252, CR LF), or nullopt when there is no such file.
std::optional<std::string> LoadTheHint(const HintFile& hint);

// Every line break as CR LF, the way notes are stored.
std::string withCrLf(std::string_view text);

// The result of a change to a note; `detail` is a sentence for the user when it failed.
struct HintChange {
    enum class Outcome { Done, BackupFailed, WriteFailed, NoBackup, RestoreFailed, BackupNotRemoved };
    Outcome outcome = Outcome::Done;
    std::string detail;
    bool ok() const { return outcome == Outcome::Done; }
};

bool hasBackup(const HintFile& hint);

// Saves `bytes` as the note, replacing it atomically. Before the first save a backup of the note
// as it stood is written and read back; if that fails nothing is saved. A later save keeps the
// backup as it is.
HintChange saveHint(const HintFile& hint, std::string_view bytes);

// Puts the backup back over the note, then removes the backup. If the copy fails both files stay
// as they were. In the user's folder a restored note equal to the shipped one is removed, so the
// shipped note shows again, updates included.
HintChange restoreHint(const HintFile& hint);

} // namespace rivetbench::hints
