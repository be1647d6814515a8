#pragma once

#include "editor/config/catalogue.h"
#include "editor/save/file_store.h"

#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QAction;
class QUndoStack;

namespace rivetbench::app {

class TfrmMain;

// Undo and redo of the window's edits: table values, the description and performance boxes, and
// the variation changes, which are written to aircraft.cfg at once. The aircraft reads as saved
// exactly at the stack's clean index; a read of the file drops the history, except the reads that
// follow our own writes.
class EditHistory : public QObject {
    Q_OBJECT
  public:
    explicit EditHistory(TfrmMain& main);

    QUndoStack& stack() { return *stack_; }
    void undo();
    void redo();

    // A value set through the edit dialog, as the file's bytes.
    void setValue(const config::TableDef& def, int row, std::string value);
    // A variation change that aircraft.cfg already holds: `before` and `after` are the file's bytes
    // either side of the write. The file is read again.
    void fileWritten(const QString& what, std::string before, std::string after);
    // Save wrote the model: the file is read again and the history stays, clean from here.
    void rereadAfterSave();
    // The window read aircraft.cfg.
    void aircraftRead();

  signals:
    void unsavedChanged(); // the model's unsaved flag followed the stack

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void boxEdited(int variation, const QString& before, const QString& after);
    bool writeFile(const QString& what, const std::string& from, const std::string& to, bool undoing);
    void rereadKeeping();
    void closeTyping() { ++typingSession_; }
    void sync();

    TfrmMain& main_;
    QUndoStack* stack_;
    QAction* undo_;
    QAction* redo_;
    std::vector<QWidget*> boxes_; // the description and performance boxes
    bool applying_ = false;       // the boxes change under undo and redo: not a new edit
    bool keeping_ = false;        // the read under way follows our own write
    int typingSession_ = 0;       // box edits merge while this stays the same
};

// What a save read from and wrote to aircraft.cfg: the two ends of a variation change.
class RecordingFileStore : public save::FileStore {
  public:
    config::FileRead read(const std::filesystem::path& path) override;
    std::optional<std::string> replace(const std::filesystem::path& target, std::string_view bytes,
                                       config::LinkHandling links = config::LinkHandling::Follow) override;
    std::string before, after;

  private:
    std::string lastRead_;
};

} // namespace rivetbench::app
