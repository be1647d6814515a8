#include "editor/widgets/message_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <utility>

namespace rivetbench::app {

namespace {

MessageDlgResponder& responder() {
    static MessageDlgResponder instance;
    return instance;
}

struct TypeLook {
    QMessageBox::Icon icon;
    const char* caption;
};

TypeLook lookOf(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning:
        return {QMessageBox::Warning, "Warning"};
    case MsgDlgType::Error:
        return {QMessageBox::Critical, "Error"};
    case MsgDlgType::Information:
        return {QMessageBox::Information, "Information"};
    case MsgDlgType::Confirmation:
        return {QMessageBox::Question, "Confirm"};
    }
    return {QMessageBox::NoIcon, ""};
}

// QMessageBox settles its size only once shown (and again on the first layout pass after), so the
// box centres itself again whenever its size changes while visible; before that it is placed by
// its size hint, which is what a responder sees.
class CentredMessageBox : public QMessageBox {
  public:
    CentredMessageBox(QWidget* form, QRect area) : QMessageBox(form), area_(area) {}

    // A box with details can be resized: QMessageBox fixes its size on every layout pass, which
    // leaves a diff of hundreds of lines in a slot of ten.
    void makeResizable() { resizable_ = true; }

    void centre() {
        if (!area_.isValid()) return;
        const QSize size = frameGeometry().size();
        move(area_.x() + area_.width() / 2 - size.width() / 2,
             area_.y() + area_.height() / 2 - size.height() / 2);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        centre();
    }
    void resizeEvent(QResizeEvent* event) override {
        QMessageBox::resizeEvent(event);
        if (isVisible() && !resizable_) centre();
    }
    bool event(QEvent* event) override {
        // QMessageBox sizes itself afresh on every layout request, undoing the user's resize.
        if (resizable_ && event->type() == QEvent::LayoutRequest && isVisible()) return QDialog::event(event);
        const bool result = QMessageBox::event(event);
        if (resizable_ && minimumSize() == maximumSize()) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            setSizeGripEnabled(true);
        }
        return result;
    }

  private:
    QRect area_;
    bool resizable_ = false;
};

// A line that quotes a path stays whole where the screen has room for it: QMessageBox would wrap
// it at half the width, mid-path.
void keepPathsOnOneLine(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() * 17 / 20 - 80 : 600;
    int widest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n')))
        if (line.contains(QLatin1Char('/')) || line.contains(QLatin1Char('\\')))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line) + 4);
    if (widest > 0) label->setMinimumWidth(std::min(widest, room));
}

// The diff as the details view shows it: one line a paragraph, added lines green, removed red,
// headers grey.
void fillDiffView(QTextEdit* view, const QString& diff) {
    view->clear();
    QTextCursor cursor(view->document());
    QTextCharFormat plain;
    plain.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QStringList lines = diff.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (i == lines.size() - 1 && line.isEmpty()) break;
        QTextCharFormat format = plain;
        QTextBlockFormat block;
        if (line.startsWith(QLatin1String("+++")) || line.startsWith(QLatin1String("---")) ||
            line.startsWith(QLatin1String("@@"))) {
            format.setForeground(QColor(0x55, 0x5b, 0x66));
        } else if (line.startsWith(QLatin1Char('+'))) {
            format.setForeground(QColor(0x0b, 0x5d, 0x1e));
            block.setBackground(QColor(0xe6, 0xf4, 0xe8));
        } else if (line.startsWith(QLatin1Char('-'))) {
            format.setForeground(QColor(0x9a, 0x16, 0x16));
            block.setBackground(QColor(0xfb, 0xe9, 0xe9));
        }
        if (i > 0)
            cursor.insertBlock(block, format);
        else
            cursor.setBlockFormat(block);
        cursor.insertText(QString(line).remove(QLatin1Char('\r')), format);
    }
    view->moveCursor(QTextCursor::Start);
}

// After the box the keyboard goes back to the window that asked, and to its control, rather than
// to whichever window the system activates next (often the main window behind a dialog).
class KeyboardReturn {
  public:
    KeyboardReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
    ~KeyboardReturn() {
        if (!window_ || !window_->isVisible()) return;
        window_->activateWindow();
        if (focus_ && focus_->isVisible()) focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

  private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace

void setMessageDlgResponder(MessageDlgResponder newResponder) {
    responder() = std::move(newResponder);
}

namespace {

QMessageBox::StandardButton showCentred(QWidget* form, const QString& text, MsgDlgType type,
                                        QMessageBox::StandardButtons buttons, const QString& details,
                                        const QList<QPair<QMessageBox::StandardButton, QString>>& names) {
    const TypeLook look = lookOf(type);
    const KeyboardReturn keyboardReturn;

    // Centred on the form even when the form hangs off the screen edge, as the user placed it.
    QRect area;
    if (form)
        area =
            form->isWindow() ? form->frameGeometry() : QRect(form->mapToGlobal(QPoint(0, 0)), form->size());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();

    CentredMessageBox box(form, area);
    box.setIcon(look.icon);
    box.setWindowTitle(QString::fromLatin1(look.caption));
    box.setTextFormat(Qt::PlainText); // messages quote paths and values, never markup
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    keepPathsOnOneLine(box);
    box.setStandardButtons(buttons);
    for (const auto& [button, name] : names)
        if (QAbstractButton* b = box.button(button)) b->setText(name);
    if (!details.isEmpty()) {
        box.setDetailedText(details);
        // Diffs read best in a fixed-width font, coloured, with room to read them; the view takes
        // the keyboard (Tab to it, then the arrows and Page keys scroll).
        if (auto* detailsView = box.findChild<QTextEdit*>()) {
            detailsView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            detailsView->setLineWrapMode(QTextEdit::NoWrap);
            fillDiffView(detailsView, details);
            detailsView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            detailsView->setFocusPolicy(Qt::StrongFocus);
            detailsView->setMinimumSize(640, 360);
            detailsView->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            detailsView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            // The details' row of the box takes the room a resize gives, not the rows above it.
            QWidget* holder = detailsView->parentWidget();
            holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(grid->indexOf(holder), &row, &column, &rows, &columns);
                for (int r = 0; r < grid->rowCount(); ++r)
                    grid->setRowStretch(r, r == row ? 1 : 0);
            }
            box.makeResizable();
        }
    }
    if (buttons.testFlag(QMessageBox::Ok))
        box.setDefaultButton(QMessageBox::Ok);
    else if (buttons.testFlag(QMessageBox::Yes))
        box.setDefaultButton(QMessageBox::Yes);
    else if (buttons.testFlag(QMessageBox::Save))
        box.setDefaultButton(QMessageBox::Save);
    if (buttons.testFlag(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal); // resets the window flags: set them after
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.adjustSize();
    box.centre();

    if (responder()) return responder()(box);
    box.exec();
    return box.standardButton(box.clickedButton());
}

} // namespace

QMessageBox::StandardButton MessageDlgCtr(QWidget* form, const QString& text, MsgDlgType type,
                                          QMessageBox::StandardButtons buttons, int helpContext,
                                          const QString& details) {
    (void)helpContext; // there is no help file to open
    return showCentred(form, text, type, buttons, details, {});
}

QMessageBox::StandardButton
MessageDlgCtr(QWidget* form, const QString& text, MsgDlgType type,
              const QList<QPair<QMessageBox::StandardButton, QString>>& namedButtons,
              const QString& details) {
    QMessageBox::StandardButtons buttons;
    for (const auto& named : namedButtons)
        buttons |= named.first;
    return showCentred(form, text, type, buttons, details, namedButtons);
}

QMessageBox::StandardButton askSaveDontSaveCancel(QWidget* form, const QString& text,
                                                  const QString& details) {
    const auto answer = MessageDlgCtr(form, text, MsgDlgType::Confirmation,
                                      {{QMessageBox::Save, QStringLiteral("&Save")},
                                       {QMessageBox::Discard, QStringLiteral("Do&n't Save")},
                                       {QMessageBox::Cancel, QStringLiteral("Cancel")}},
                                      details);
    // A closed box (Esc, the title bar) is Cancel: nothing is dropped without an answer that says so.
    return answer == QMessageBox::Save || answer == QMessageBox::Discard ? answer : QMessageBox::Cancel;
}

} // namespace rivetbench::app
