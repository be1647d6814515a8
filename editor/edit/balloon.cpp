#include "editor/edit/balloon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace rivetbench::edit {

namespace {

bool isTop(BalloonArrow arrow) {
    return arrow == BalloonArrow::TopLeft || arrow == BalloonArrow::TopRight;
}

BalloonArrow mirroredSideways(BalloonArrow arrow) {
    switch (arrow) {
    case BalloonArrow::BottomRight:
        return BalloonArrow::BottomLeft;
    case BalloonArrow::BottomLeft:
        return BalloonArrow::BottomRight;
    case BalloonArrow::TopLeft:
        return BalloonArrow::TopRight;
    case BalloonArrow::TopRight:
        return BalloonArrow::TopLeft;
    }
    return arrow;
}

BalloonArrow mirroredUpDown(BalloonArrow arrow) {
    switch (arrow) {
    case BalloonArrow::BottomRight:
        return BalloonArrow::TopRight;
    case BalloonArrow::BottomLeft:
        return BalloonArrow::TopLeft;
    case BalloonArrow::TopLeft:
        return BalloonArrow::BottomLeft;
    case BalloonArrow::TopRight:
        return BalloonArrow::BottomRight;
    }
    return arrow;
}

int overflowSideways(const QRect& r, const QRect& screen) {
    return std::max(0, screen.left() - r.left()) + std::max(0, r.right() - screen.right());
}

int overflowUpDown(const QRect& r, const QRect& screen) {
    return std::max(0, screen.top() - r.top()) + std::max(0, r.bottom() - screen.bottom());
}

bool isBlankOrControl(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control;
}

QStyle::StandardPixmap iconFor(BalloonType type) {
    switch (type) {
    case BalloonType::blnError:
        return QStyle::SP_MessageBoxCritical;
    case BalloonType::blnWarning:
        return QStyle::SP_MessageBoxWarning;
    case BalloonType::blnInfo:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

} // namespace

QString balloonText(const QStringList& lines) {
    const QString joined = lines.join(QLatin1Char('\n'));
    qsizetype begin = 0, end = joined.size();
    while (begin < end && isBlankOrControl(joined[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(joined[end - 1]))
        --end;
    return joined.mid(begin, end - begin);
}

TBalloon::TBalloon(const QString& title, const QString& text, BalloonType type, QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("TBalloon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground); // the corners outside the shape stay see-through
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("imgBalloonIcon"));
    icon_->setProperty("kind", static_cast<int>(iconFor(type)));

    title_ = new QLabel(title, this);
    title_->setObjectName(QStringLiteral("lbBalloonTitle"));
    title_->setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    title_->setFont(bold);

    text_ = new QLabel(text, this);
    text_->setObjectName(QStringLiteral("lbBalloonText"));
    text_->setTextFormat(Qt::PlainText);
    text_->setVisible(!text.isEmpty());

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
}

int TBalloon::px(double logical) const {
    return static_cast<int>(std::lround(logical * scale_));
}

QSize TBalloon::layoutFor(BalloonArrow arrow) {
    const int shift = isTop(arrow) ? px(20) : 0; // room for the arrow above the body
    icon_->setGeometry(px(10), px(10) + shift, px(16), px(16));
    title_->adjustSize();
    title_->move(px(34), px(12) + shift);
    QSize textSize = text_->isHidden() ? QSize(0, 0) : text_->sizeHint();
    // Each line of the note stays one line, unless that runs off the screen: then it wraps.
    const int widestText = widest_ - px(20);
    text_->setWordWrap(false);
    if (widest_ > 0 && textSize.width() > widestText) {
        text_->setWordWrap(true);
        textSize = QSize(widestText, text_->heightForWidth(widestText));
    }
    const int textTop = title_->y() + title_->height() + px(8);
    text_->setGeometry(px(10), textTop, textSize.width(), textSize.height());
    const int height = textTop + textSize.height() + (isTop(arrow) ? px(10) : px(30));
    const int width = std::max(title_->x() + title_->width(), text_->x() + textSize.width()) + px(10);
    return {width, height};
}

QPoint TBalloon::tipInWindow(BalloonArrow arrow, QSize size) const {
    switch (arrow) {
    case BalloonArrow::BottomRight:
        return {size.width() - px(20), size.height()};
    case BalloonArrow::BottomLeft:
        return {px(20), size.height()};
    case BalloonArrow::TopLeft:
        return {px(20), px(2)};
    case BalloonArrow::TopRight:
        return {size.width() - px(20), px(2)};
    }
    return {};
}

QRect TBalloon::bodyInWindow(BalloonArrow arrow, QSize size) const {
    if (isTop(arrow)) return QRect(0, px(22), size.width(), size.height() - px(22));
    return QRect(0, 0, size.width(), size.height() - px(18));
}

QPainterPath TBalloon::outline(BalloonArrow arrow, QSize size, double inset) const {
    const double w = size.width(), h = size.height(), s = scale_;
    QPolygonF triangle;
    switch (arrow) {
    case BalloonArrow::BottomRight:
        triangle << QPointF(w - 40 * s, h - 20 * s) << QPointF(w - 20 * s, h)
                 << QPointF(w - 20 * s, h - 20 * s);
        break;
    case BalloonArrow::BottomLeft:
        triangle << QPointF(20 * s, h - 20 * s) << QPointF(20 * s, h) << QPointF(40 * s, h - 20 * s);
        break;
    case BalloonArrow::TopLeft:
        triangle << QPointF(20 * s, 2 * s) << QPointF(20 * s, 22 * s) << QPointF(40 * s, 22 * s);
        break;
    case BalloonArrow::TopRight:
        triangle << QPointF(w - 20 * s, 2 * s) << QPointF(w - 20 * s, 22 * s) << QPointF(w - 40 * s, 22 * s);
        break;
    }
    QPainterPath body;
    const double radius = 3.5 * s;
    body.addRoundedRect(QRectF(bodyInWindow(arrow, size)).adjusted(inset, inset, -inset, -inset), radius,
                        radius);
    QPainterPath tip;
    tip.addPolygon(triangle);
    tip.closeSubpath();
    return body.united(tip).simplified();
}

void TBalloon::showAt(QPoint anchor, BalloonArrow wanted, int durationSeconds,
                      const std::vector<Place>& others, const std::vector<QRect>& keepClear) {
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen && parentWidget()) screen = parentWidget()->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    scale_ = screen ? std::max(1.0, screen->logicalDotsPerInch() / 96.0) : 1.0;
    icon_->setPixmap(style()
                         ->standardIcon(static_cast<QStyle::StandardPixmap>(icon_->property("kind").toInt()))
                         .pixmap(px(16), px(16)));

    // The tip stands px(20) in from one end of the body: the body fits on the side with more room.
    widest_ = 0;
    if (screen) {
        const QRect area = screen->availableGeometry();
        widest_ = std::max(anchor.x() - area.left(), area.right() - anchor.x()) + px(20);
    }
    auto bodyAt = [&](QPoint at, BalloonArrow arrow) {
        const QSize size = layoutFor(arrow);
        return bodyInWindow(arrow, size).translated(at - tipInWindow(arrow, size));
    };
    auto bodyOnScreen = [&](BalloonArrow arrow) { return bodyAt(anchor, arrow); };
    // A note running off the screen cannot be read: turn to the anchor's other side on each axis
    // where that leaves less of the body outside. The tip stays on the anchor either way.
    BalloonArrow arrow = wanted;
    if (screen) {
        const QRect area = screen->availableGeometry();
        const BalloonArrow sideways = mirroredSideways(arrow);
        if (overflowSideways(bodyOnScreen(sideways), area) < overflowSideways(bodyOnScreen(arrow), area))
            arrow = sideways;
        const BalloonArrow upDown = mirroredUpDown(arrow);
        if (overflowUpDown(bodyOnScreen(upDown), area) < overflowUpDown(bodyOnScreen(arrow), area))
            arrow = upDown;
    }
    auto hides = [&](const QRect& body) {
        return std::any_of(keepClear.begin(), keepClear.end(),
                           [&](const QRect& r) { return r.intersects(body); });
    };
    if (hides(bodyOnScreen(arrow)))
        for (const Place& place : others) {
            const QRect body = bodyAt(place.anchor, place.arrow);
            if (hides(body) || (screen && !screen->availableGeometry().contains(body))) continue;
            anchor = place.anchor;
            arrow = place.arrow;
            break;
        }
    arrow_ = arrow;
    const QSize size = layoutFor(arrow);
    setGeometry(QRect(anchor - tipInWindow(arrow, size), size));

    // Clicks land only on the shape; the mask reaches a pixel beyond it so the outline stays whole.
    const QPainterPath shape = outline(arrow, size, 0);
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    QRegion mask;
    for (const QPolygonF& polygon : shape.united(stroker.createStroke(shape)).toFillPolygons())
        mask += QRegion(polygon.toPolygon());
    setMask(mask);

    show();
    raise();
    if (durationSeconds > 0) timer_->start(durationSeconds * 1000);
}

QPoint TBalloon::tip() const {
    return geometry().topLeft() + tipInWindow(arrow_, size());
}

QRect TBalloon::body() const {
    return bodyInWindow(arrow_, size()).translated(geometry().topLeft());
}

void TBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = outline(arrow_, size(), 0.5);
    painter.fillPath(shape, palette().color(QPalette::ToolTipBase));
    QColor line = palette().color(QPalette::ToolTipText);
    line.setAlpha(170);
    painter.setPen(QPen(line, 1.0));
    painter.drawPath(shape);
}

void TBalloon::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

void TBalloon::closeEvent(QCloseEvent* event) {
    timer_->stop();
    emit closed();
    event->accept();
}

void TBalloon::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, [this] { showNormal(); });
}

TBalloonControl::TBalloonControl(QWidget* owner) : QObject(owner), owner_(owner) {
    setObjectName(QStringLiteral("BalloonCtrl"));
}

QPoint TBalloonControl::anchor() const {
    const QPoint topLeft = Control->mapToGlobal(QPoint(0, 0));
    const int left = topLeft.x(), top = topLeft.y();
    // Halves round to even, so a box 405 wide points at its 202nd pixel.
    const int middleX = static_cast<int>(std::lrint(Control->width() / 2.0));
    const int middleY = static_cast<int>(std::lrint(Control->height() / 2.0));
    int x = left + middleX, y = top + middleY;
    if (Horizontal == BalloonHorizontal::blnLeft) x = left;
    if (Horizontal == BalloonHorizontal::blnRight) x = left + Control->width();
    if (Vertical == BalloonVertical::blnTop) y = top;
    if (Vertical == BalloonVertical::blnBottom) y = top + Control->height();
    return {x, y};
}

BalloonArrow TBalloonControl::arrowWanted() const {
    using H = BalloonHorizontal;
    using V = BalloonVertical;
    if (Vertical == V::blnTop)
        return Horizontal == H::blnRight ? BalloonArrow::BottomLeft : BalloonArrow::BottomRight;
    if (Horizontal == H::blnLeft) return BalloonArrow::TopRight;
    if (Horizontal == H::blnMiddle) return BalloonArrow::TopLeft;
    return Vertical == V::blnCenter ? BalloonArrow::BottomLeft : BalloonArrow::TopLeft;
}

void TBalloonControl::ShowBalloon() {
    HideBalloon();
    if (!Control) return;
    auto* balloon = new TBalloon(Title, balloonText(Text), Type, owner_);
    balloon_ = balloon;
    connect(balloon, &TBalloon::closed, this, [this, balloon] {
        if (balloon_ == balloon) balloon_ = nullptr;
    });
    // Pointing at the same spot from the other side first, then at the control's opposite edge.
    const QPoint at = anchor();
    const BalloonArrow wanted = arrowWanted();
    const QPoint opposite(at.x(), Vertical == BalloonVertical::blnBottom
                                      ? Control->mapToGlobal(QPoint(0, 0)).y()
                                      : Control->mapToGlobal(QPoint(0, Control->height())).y());
    const BalloonArrow flipped = mirroredUpDown(wanted);
    balloon->showAt(
        at, wanted, Duration,
        {{at, mirroredSideways(wanted)}, {opposite, flipped}, {opposite, mirroredSideways(flipped)}},
        buttonsToKeepClear());
}

std::vector<QRect> TBalloonControl::buttonsToKeepClear() const {
    std::vector<QRect> rects;
    for (const QPushButton* b : owner_->findChildren<QPushButton*>()) {
        if (!b->isVisible() || (Control && Control->isAncestorOf(b))) continue;
        rects.emplace_back(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
    return rects;
}

void TBalloonControl::HideBalloon() {
    if (balloon_) balloon_->close(); // hidden with its form or not, it goes
    balloon_ = nullptr;
}

} // namespace rivetbench::edit
