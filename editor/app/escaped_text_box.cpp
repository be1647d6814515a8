#include "editor/app/escaped_text_box.h"

#include <QFontMetricsF>
#include <QMimeData>

namespace rivetbench::app {
using namespace rivetbench::widgets;

EscapedTextBox::EscapedTextBox(QWidget* parent) : FocusTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * 4);
}

QString EscapedTextBox::plainLineBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')); // from rich text
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void EscapedTextBox::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) insertPlainText(plainLineBreaks(source->text()));
}

} // namespace rivetbench::app
