#include "editor/widgets/shown_field.h"

#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <algorithm>

// The picture lives in this library's icon set, which a program may link without the windows that
// register it. Registering twice is harmless.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace rivetbench::widgets {

void makeShownOnly(QLineEdit* field) {
    field->setReadOnly(true);
    field->setFrame(false);
    QPalette palette = field->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Window));
    field->setPalette(palette);
}

QPixmap noThumbnailPicture(QSize size, qreal ratio, const QFont& font) {
    initIconResources();
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, QColor(0x9a, 0x9d, 0xa2));
    shade.setColorAt(1, QColor(0x6e, 0x71, 0x76));
    painter.fillRect(area, shade);

    // The glyph in the upper half, the caption under it.
    const int glyphHeight = std::max(16, size.height() * 5 / 16);
    const QSize glyph(glyphHeight * 6 / 5, glyphHeight);
    const QPoint glyphAt(size.width() / 2 - glyph.width() / 2, size.height() * 5 / 32);
    painter.drawPixmap(glyphAt, QIcon(QStringLiteral(":/icons/no_thumbnail.svg")).pixmap(glyph, ratio));
    painter.setFont(font);
    painter.setPen(QColor(0xf4, 0xf5, 0xf7));
    const QRectF caption(0, glyphAt.y() + glyph.height(), size.width(),
                         size.height() - glyphAt.y() - glyph.height());
    painter.drawText(caption, Qt::AlignCenter, QStringLiteral("No thumbnail"));
    return picture;
}

} // namespace rivetbench::widgets
