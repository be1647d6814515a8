#include "editor/rawedit/ini_lexer.h"

#include "editor/rawedit_core/ini_line_styles.h"

#include <QFontDatabase>
#include <Qsci/qsciscintilla.h>

namespace rivetbench::rawedit {
using namespace rivetbench::rawedit_core;

IniLexer::IniLexer(QObject* parent) : QsciLexerCustom(parent) {}

const char* IniLexer::language() const {
    return "aircraft.cfg";
}

QString IniLexer::description(int style) const {
    switch (static_cast<IniStyle>(style)) {
    case IniStyle::Default:
        return QStringLiteral("Default");
    case IniStyle::Comment:
        return QStringLiteral("Comment");
    case IniStyle::Section:
        return QStringLiteral("Section header");
    case IniStyle::Key:
        return QStringLiteral("Key");
    case IniStyle::Operator:
        return QStringLiteral("Equals sign");
    case IniStyle::Value:
        return QStringLiteral("Value");
    case IniStyle::String:
        return QStringLiteral("Quoted string");
    }
    return {};
}

QColor IniLexer::defaultColor(int style) const {
    switch (static_cast<IniStyle>(style)) {
    case IniStyle::Comment:
        return QColor(0x6a, 0x73, 0x7d);
    case IniStyle::Section:
        return QColor(0xb3, 0x1d, 0x28);
    case IniStyle::Key:
        return QColor(0x00, 0x5c, 0xc5);
    case IniStyle::Operator:
        return QColor(0x6a, 0x73, 0x7d);
    case IniStyle::String:
        return QColor(0x22, 0x86, 0x3a);
    case IniStyle::Default:
    case IniStyle::Value:
        break;
    }
    return QColor(0x24, 0x29, 0x2e);
}

QFont IniLexer::defaultFont(int style) const {
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (style == static_cast<int>(IniStyle::Section)) font.setBold(true);
    if (style == static_cast<int>(IniStyle::Comment)) font.setItalic(true);
    return font;
}

void IniLexer::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (!ed || end <= start) return;
    // Styling always starts at a line's beginning, so every line is classified whole.
    const long firstLine =
        ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long from =
        ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    QByteArray bytes(end - from + 1, '\0');
    ed->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, from, static_cast<long>(end), bytes.data());
    bytes.chop(1);

    startStyling(static_cast<int>(from));
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t stop = text.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) stop = text.size();
        for (const StyledSpan& span : classifyIniLine(text.substr(pos, stop - pos)))
            setStyling(static_cast<int>(span.length), static_cast<int>(span.style));
        std::size_t next = stop;
        if (next < text.size()) next += text.substr(next, 2) == "\r\n" ? 2 : 1;
        if (next > stop) setStyling(static_cast<int>(next - stop), static_cast<int>(IniStyle::Default));
        pos = next;
    }
}

} // namespace rivetbench::rawedit
