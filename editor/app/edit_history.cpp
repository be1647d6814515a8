#include "editor/app/edit_history.h"

#include "editor/app/document_edit_flow.h"
#include "editor/app/gui_prompter.h"
#include "editor/app/section_panels.h"
#include "editor/app/section_table_model.h"
#include "editor/app/tfrm_main.h"
#include "editor/config/aircraft_folder.h"
#include "editor/config/profile_document.h"
#include "editor/save/document_save.h"
#include "editor/save/line_diff.h"
#include "editor/save/save_messages.h"
#include "editor/widgets/gui_text.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <utility>

namespace rivetbench::app {
using namespace rivetbench::edit;
using namespace rivetbench::widgets;
namespace {

using config::Row;
using config::SectionTable;
using config::TableKind;

// One value of a table: the value before and after, set through the model. The row is found again
// by what it stands for rather than by its place: a read after a save rebuilds the tables.
class ValueEdit : public QUndoCommand {
  public:
    ValueEdit(TfrmMain& main, const config::TableDef& def, int row, std::string value)
        : main_(main), place_(main.model().placeOf(main.model().table(def), static_cast<std::size_t>(row))),
          after_(std::move(value)) {
        const Row& shown = main.model().table(def).rows[static_cast<std::size_t>(row)];
        before_ = shown.value;
        setText(QStringLiteral("Edit %1").arg(fromUtf8(shown.caption)));
    }
    // The value is shown where it changes (its variation or camera chosen, its row selected), so an
    // undo never changes what the user cannot see. The push itself is the edit the user just made.
    void redo() override {
        put(after_);
        if (!std::exchange(pushed_, false)) reveal();
    }
    void undo() override {
        put(before_);
        reveal();
    }

  private:
    void put(const std::string& value) {
        config::AircraftModel& model = main_.model();
        SectionTable& table = model.table(*place_.table);
        const std::size_t rows = table.rows.size();
        const Row* row = model.setValue(place_, value);
        if (SectionTableModel* shown = main_.panels().tableModel(table)) {
            if (table.rows.size() != rows)
                shown->refresh();
            else if (row)
                shown->rowChanged(static_cast<int>(row - table.rows.data()));
        }
        if (place_.table->kind == TableKind::Variation) main_.panels().refreshVariationLists();
    }

    void reveal() {
        config::AircraftModel& model = main_.model();
        if (place_.table->kind == TableKind::Cameras) {
            const auto& cameras = model.cameras();
            for (std::size_t i = 0; i < cameras.size(); ++i)
                if (config::equalsIgnoreCase(cameras[i].section, place_.camera)) {
                    if (static_cast<int>(i) != model.chosenCamera())
                        main_.panels().chooseCamera(static_cast<int>(i));
                    break;
                }
        }
        // A fixed row keeps its place; a variation's table may be filled only once it is chosen.
        main_.showRow(*place_.table, place_.family < 0 ? static_cast<int>(place_.row) : model.rowOf(place_));
    }

    TfrmMain& main_;
    config::ValuePlace place_;
    std::string before_, after_;
    bool pushed_ = true;
};

// Typing into the description or performance box. Keystrokes merge into one step until the box
// loses the focus or another step comes between.
class BoxEdit : public QUndoCommand {
  public:
    static constexpr int kId = 1;
    BoxEdit(SectionPanels& panels, int variation, QString before, QString after, int session)
        : panels_(panels), variation_(variation), session_(session), before_(std::move(before)),
          after_(std::move(after)) {
        setText(variation < 0 ? QStringLiteral("Typing in the performance")
                              : QStringLiteral("Typing in the description"));
        setObsolete(before_ == after_);
    }
    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const BoxEdit*>(other);
        if (next->variation_ != variation_ || next->session_ != session_) return false;
        after_ = next->after_;
        setObsolete(after_ == before_); // typed back to where it began: no step at all
        return true;
    }
    // The box already shows the text when the step is made.
    void redo() override {
        if (std::exchange(pushed_, false)) return;
        panels_.putBoxText(variation_, after_);
    }
    void undo() override { panels_.putBoxText(variation_, before_); }

  private:
    SectionPanels& panels_;
    int variation_; // -1: the performance box
    int session_;
    QString before_, after_;
    bool pushed_ = true;
};

// A variation change, saved when it was made. Undo and redo are saves of their own (EditHistory
// writes the file before moving the index), so the command itself only marks the place.
class FileEdit : public QUndoCommand {
  public:
    FileEdit(const QString& what, std::string bytesBefore, std::string bytesAfter)
        : before(std::move(bytesBefore)), after(std::move(bytesAfter)) {
        setText(what);
    }
    void redo() override {}
    void undo() override {}
    const std::string before, after;
};

} // namespace

EditHistory::EditHistory(TfrmMain& main) : QObject(&main), main_(main), stack_(new QUndoStack(this)) {
    undo_ = new QAction(QStringLiteral("&Undo"), &main);
    undo_->setObjectName("actUndo");
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = new QAction(QStringLiteral("&Redo"), &main);
    redo_->setObjectName("actRedo");
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* a : {undo_, redo_}) {
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
        main.addAction(a);
    }
    connect(undo_, &QAction::triggered, this, &EditHistory::undo);
    connect(redo_, &QAction::triggered, this, &EditHistory::redo);
    connect(stack_, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(stack_, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    connect(stack_, &QUndoStack::undoTextChanged, this,
            [this](const QString& text) { undo_->setToolTip(QStringLiteral("Undo %1 (Ctrl+Z)").arg(text)); });
    connect(stack_, &QUndoStack::redoTextChanged, this,
            [this](const QString& text) { redo_->setToolTip(QStringLiteral("Redo %1 (Ctrl+Y)").arg(text)); });
    connect(stack_, &QUndoStack::indexChanged, this, &EditHistory::sync);
    connect(stack_, &QUndoStack::cleanChanged, this, &EditHistory::sync);

    connect(&main.panels(), &SectionPanels::textBoxEdited, this, &EditHistory::boxEdited);
    // The boxes' own undo would hold steps the window's history does not know: Ctrl+Z there is the
    // window's too.
    for (QPlainTextEdit* box : {main.panels().descriptionBox(), main.panels().performanceBox()}) {
        box->setUndoRedoEnabled(false);
        box->installEventFilter(this);
        boxes_.push_back(box);
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (std::find(boxes_.begin(), boxes_.end(), old) != boxes_.end()) closeTyping();
    });
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (QAction* a : {undo_, redo_})
            for (const QKeySequence& s : a->shortcuts())
                if (QKeySequence(key->keyCombination()) == s) {
                    key->ignore(); // not the box's: the window's shortcut takes it
                    return true;
                }
    }
    return QObject::eventFilter(watched, event);
}

void EditHistory::sync() {
    main_.model().unsavedChanges = !stack_->isClean();
    emit unsavedChanged();
}

void EditHistory::setValue(const config::TableDef& def, int row, std::string value) {
    closeTyping();
    stack_->push(new ValueEdit(main_, def, row, std::move(value)));
}

void EditHistory::boxEdited(int variation, const QString& before, const QString& after) {
    if (applying_) return;
    stack_->push(new BoxEdit(main_.panels(), variation, before, after, typingSession_));
}

void EditHistory::fileWritten(const QString& what, std::string before, std::string after) {
    closeTyping();
    stack_->push(new FileEdit(what, std::move(before), std::move(after)));
    rereadKeeping();
    stack_->setClean();
}

void EditHistory::rereadAfterSave() {
    closeTyping();
    rereadKeeping();
    stack_->setClean();
}

void EditHistory::rereadKeeping() {
    keeping_ = true;
    main_.ReadCfg();
    keeping_ = false;
}

void EditHistory::aircraftRead() {
    closeTyping();
    if (!keeping_) stack_->clear();
}

void EditHistory::undo() {
    if (!stack_->canUndo()) return;
    closeTyping();
    if (const auto* file = dynamic_cast<const FileEdit*>(stack_->command(stack_->index() - 1))) {
        if (!writeFile(file->text(), file->after, file->before, true)) return;
        stack_->undo();
        rereadKeeping();
        stack_->setClean();
        return;
    }
    applying_ = true;
    stack_->undo();
    applying_ = false;
}

void EditHistory::redo() {
    if (!stack_->canRedo()) return;
    closeTyping();
    if (const auto* file = dynamic_cast<const FileEdit*>(stack_->command(stack_->index()))) {
        if (!writeFile(file->text(), file->before, file->after, false)) return;
        stack_->redo();
        rereadKeeping();
        stack_->setClean();
        return;
    }
    applying_ = true;
    stack_->redo();
    applying_ = false;
}

// Undoing or redoing a variation change writes aircraft.cfg as it was on the other side of it,
// through the same question, diff and backup as the change itself: the user did save it, so
// taking it back is a save too, never a silent write. Only a file that still reads `from` is
// replaced; anything else changed it since (a later save, another program), and those bytes
// are not ours to drop.
bool EditHistory::writeFile(const QString& what, const std::string& from, const std::string& to,
                            bool undoing) {
    // Edits held in the window would be dropped by the read that follows: offered for saving first.
    if (!stack_->isClean()) main_.offerSave(TfrmMain::Leaving::Rereads);
    if (!stack_->isClean()) return false;
    const std::string expected = config::ProfileDocument::fromBytes(from).toBytes();
    const save::DocumentEdit edit = [&](config::ProfileDocument& doc) -> std::optional<std::string> {
        if (doc.toBytes() != expected)
            return "aircraft.cfg has changed since \"" + what.toStdString() + "\" was saved, so it is not " +
                   (undoing ? "undone" : "redone") + ": that would drop the later changes.";
        doc = config::ProfileDocument::fromBytes(to);
        return std::nullopt;
    };
    save::FileStore files;
    const auto question = [&] {
        return (undoing ? "Undo \"" + what.toStdString() + "\": put aircraft.cfg back as it was before it?"
                        : "Redo \"" + what.toStdString() + "\": make that change to aircraft.cfg again?") +
               "\r\n\r\n" + std::string(save::messages::kBackupNote);
    };
    return writeDocumentEdit(main_, edit, question, files).outcome == save::Outcome::Done;
}

config::FileRead RecordingFileStore::read(const std::filesystem::path& path) {
    config::FileRead file = FileStore::read(path);
    if (file.ok && path.filename() == config::kCfgFileName) lastRead_ = file.bytes;
    return file;
}

std::optional<std::string> RecordingFileStore::replace(const std::filesystem::path& target,
                                                       std::string_view bytes, config::LinkHandling links) {
    auto failed = FileStore::replace(target, bytes, links);
    if (!failed && target.filename() == config::kCfgFileName) {
        before = lastRead_;
        after = std::string(bytes);
    }
    return failed;
}

} // namespace rivetbench::app
