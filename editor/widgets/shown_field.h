#pragma once

#include <QPixmap>
#include <QSize>

class QFont;
class QLineEdit;

namespace rivetbench::widgets {

// A field that only shows a value: read-only, flat, on the window's own background, so it does not
// pass for a box to type in; its text can still be selected and copied.
void makeShownOnly(QLineEdit* field);

// The picture shown where an aircraft has no thumbnail: drawn for the screen's scale (`ratio`) at
// `size`, with its caption in `font`.
QPixmap noThumbnailPicture(QSize size, qreal ratio, const QFont& font);

} // namespace rivetbench::widgets
