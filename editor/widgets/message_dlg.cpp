#include "editor/widgets/message_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <utility>

// The message pictures live in this library's icon set, which a program may link without the
// windows that register it. Registering twice is harmless.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace rivetbench::widgets {

namespace {

MessageDlgResponder& responder() {
    static MessageDlgResponder instance;
    return instance;
}

struct TypeLook {
    QMessageBox::Icon icon;
    const char* caption;
    const char* picture; // drawn from a scalable source: sharp at any scale
};

TypeLook lookOf(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning:
        return {QMessageBox::Warning, "Warning", ":/icons/msg_warning.svg"};
    case MsgDlgType::Error:
        return {QMessageBox::Critical, "Error", ":/icons/msg_error.svg"};
    case MsgDlgType::Information:
        return {QMessageBox::Information, "Information", ":/icons/msg_information.svg"};
    case MsgDlgType::Confirmation:
        return {QMessageBox::Question, "Confirm", ":/icons/msg_question.svg"};
    }
    return {QMessageBox::NoIcon, "", nullptr};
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

// Where a line can break: after each path separator, so a long path wraps at its folders; a run
// still too wide for the box may break anywhere. Only the shown text carries these marks: the box's
// text() and a copy keep the message as written.
const QChar kBreak(0x200B); // zero width space

QString breakable(const QString& text, const QFontMetrics& metrics, int room) {
    QString out;
    out.reserve(text.size() + text.size() / 4);
    QString run; // since the last break
    const auto flush = [&] {
        if (metrics.horizontalAdvance(run) > room)
            for (qsizetype i = 0; i < run.size(); ++i) {
                out += run[i];
                if (i + 1 < run.size() && !run[i].isHighSurrogate()) out += kBreak;
            }
        else
            out += run;
        run.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            flush();
            out += c;
            continue;
        }
        run += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            flush();
            out += kBreak;
        }
    }
    flush();
    return out;
}

// The widest the text may be: what the box's screen has room for beside the icon. A line that quotes
// a path stays whole where that room allows; prose wraps at a comfortable reading width.
struct TextWidths {
    int room;
    int wanted;
};

TextWidths textWidths(const QMessageBox& box, const QString& text, const QFontMetrics& metrics,
                      const QScreen* screen) {
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // QMessageBox never grows past this itself: keep within it, so it never clips.
    const int hardLimit =
        available.width() <= 1024 ? available.width() : std::min(available.width() - 480, 1000);
    int beside = 0; // the icon, its gap and the margins
    if (const auto* grid = qobject_cast<const QGridLayout*>(box.layout())) {
        const QMargins m = grid->contentsMargins();
        beside = m.left() + m.right() + std::max(grid->horizontalSpacing(), 0) + 8;
    }
    if (const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        beside += icon->sizeHint().width();
    const int room = std::max(120, std::min(available.width() * 17 / 20, hardLimit) - beside);
    const int prose = std::min(room, std::max(metrics.averageCharWidth() * 60, 360));
    int wanted = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int width = metrics.horizontalAdvance(line) + 4;
        const bool path = line.contains(QLatin1Char('/')) || line.contains(QLatin1Char('\\'));
        wanted = std::max(wanted, std::min(width, path ? room : prose));
    }
    return {room, wanted};
}

// The message in a label of our own, which wraps at word breaks and path separators; QMessageBox's
// own label cannot break a path at all, and cuts what does not fit.
QLabel* showWrapping(QMessageBox& box, const QString& text) {
    auto* own = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!own || !grid) return nullptr;
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QFontMetrics metrics(own->font());
    const TextWidths widths = textWidths(box, text, metrics, screen);

    auto* label = new QLabel(breakable(text, metrics, widths.room), &box);
    label->setObjectName(QStringLiteral("lbMessageText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(own->alignment());
    label->setTextInteractionFlags(own->textInteractionFlags());
    label->setContentsMargins(own->contentsMargins());
    label->setMinimumWidth(widths.wanted);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    delete grid->replaceWidget(own, label);
    own->hide(); // kept: the box's text() reads it

    // A message taller than the screen scrolls, with the buttons still on the screen.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int roomDown = std::max(80, available.height() - 160);
    if (label->heightForWidth(widths.wanted) > roomDown) {
        auto* scroll = new QScrollArea(&box);
        scroll->setObjectName(QStringLiteral("saMessageText"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFocusPolicy(Qt::StrongFocus); // the arrows and Page keys scroll it
        delete grid->replaceWidget(label, scroll);
        // Sized by hand: a scroll area sizes what it holds by the size hint, not the height for width.
        label->setFixedSize(widths.wanted, label->heightForWidth(widths.wanted));
        scroll->setWidget(label);
        scroll->setMinimumSize(widths.wanted + scroll->verticalScrollBar()->sizeHint().width(), roomDown);
    }
    return label;
}

// The type's picture in place of the style's bitmap, which blurs when scaled. icon() still names the type.
void drawIcon(QMessageBox& box, const char* picture) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!label || !picture) return;
    initIconResources();
    const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const qreal ratio = std::max(box.devicePixelRatioF(), qApp->devicePixelRatio());
    label->setPixmap(QIcon(QString::fromLatin1(picture)).pixmap(QSize(side, side), ratio));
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
    drawIcon(box, look.picture);
    box.setWindowTitle(QString::fromLatin1(look.caption));
    box.setTextFormat(Qt::PlainText); // messages quote paths and values, never markup
    const QString message = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(message);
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
    showWrapping(box, message);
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

} // namespace rivetbench::widgets
