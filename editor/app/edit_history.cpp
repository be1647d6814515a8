#include "editor/app/edit_history.h"

#include "editor/app/aircraft_document.h"
#include "editor/app/section_panels.h"
#include "editor/app/section_table_model.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <utility>

namespace rivetbench::app {
using namespace rivetbench::widgets;
namespace {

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

} // namespace

EditHistory::EditHistory(AircraftDocument& document, SectionPanels& panels, QWidget& window)
    : QObject(&window), document_(document), panels_(panels) {
    QUndoStack& stack = document.undoStack();
    undo_ = new QAction(QStringLiteral("&Undo"), &window);
    undo_->setObjectName("actUndo");
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = new QAction(QStringLiteral("&Redo"), &window);
    redo_->setObjectName("actRedo");
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* a : {undo_, redo_}) {
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
        window.addAction(a);
    }
    connect(undo_, &QAction::triggered, &document, &AircraftDocument::undo);
    connect(redo_, &QAction::triggered, &document, &AircraftDocument::redo);
    connect(&stack, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, this,
            [this](const QString& text) { undo_->setToolTip(QStringLiteral("Undo %1 (Ctrl+Z)").arg(text)); });
    connect(&stack, &QUndoStack::redoTextChanged, this,
            [this](const QString& text) { redo_->setToolTip(QStringLiteral("Redo %1 (Ctrl+Y)").arg(text)); });

    // The table shows each value as it is set: a new entry's row, the bold mark, the variation lists.
    connect(&document, &AircraftDocument::valueChanged, this,
            [this](const config::TableDef& def, int row, bool inserted) {
                config::SectionTable& table = document_.model().table(def);
                if (SectionTableModel* shown = panels_.tableModel(table)) {
                    if (inserted)
                        shown->refresh();
                    else if (row >= 0)
                        shown->rowChanged(row);
                }
                if (def.kind == config::TableKind::Variation) panels_.refreshVariationLists();
            });

    connect(&panels, &SectionPanels::textBoxEdited, this, &EditHistory::boxEdited);
    // The boxes' own undo would hold steps the window's history does not know: Ctrl+Z there is the
    // window's too.
    for (QPlainTextEdit* box : {panels.descriptionBox(), panels.performanceBox()}) {
        box->setUndoRedoEnabled(false);
        box->installEventFilter(this);
        boxes_.push_back(box);
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (std::find(boxes_.begin(), boxes_.end(), old) != boxes_.end()) document_.closeTyping();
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

void EditHistory::boxEdited(int variation, const QString& before, const QString& after) {
    if (document_.applying()) return;
    document_.undoStack().push(new BoxEdit(panels_, variation, before, after, document_.typingSession()));
}

} // namespace rivetbench::app
