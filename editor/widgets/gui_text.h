#pragma once

#include "editor/config/text_encoding.h"

#include <QString>
#include <QTextDocument>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rivetbench::widgets {

// The window shows Unicode; the model holds the file's own bytes. These are the only crossings.
inline QString fromFileText(std::string_view bytes, config::TextEncoding encoding) {
    const std::string utf8 = config::toUtf8(bytes, encoding);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toFileText(const QString& text, config::TextEncoding encoding) {
    const QByteArray utf8 = text.toUtf8();
    return config::fromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                            encoding);
}

// Text the user typed, in the file's encoding; nothing when a character cannot be stored there,
// and those characters in `refused`. Nothing typed is ever turned into '?'.
inline std::optional<std::string> toFileTextExact(const QString& text, config::TextEncoding encoding,
                                                  QString* refused = nullptr) {
    const QByteArray utf8 = text.toUtf8();
    std::string bad;
    auto bytes = config::fromUtf8Exact(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), encoding, &bad);
    if (!bytes && refused) *refused = QString::fromUtf8(bad.data(), static_cast<qsizetype>(bad.size()));
    return bytes;
}

// A text box's text as typed: toPlainText() would turn no-break spaces into plain ones.
inline QString boxText(const QTextDocument* document) {
    QString text = document->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

inline QString toQString(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QString::fromLocal8Bit(path.native().c_str());
#endif
}

inline std::filesystem::path toPath(const QString& text) {
#ifdef _WIN32
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(text.toLocal8Bit().toStdString());
#endif
}

inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace rivetbench::widgets
