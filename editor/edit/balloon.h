#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QTimer;

namespace rivetbench::edit {

enum class BalloonHorizontal { blnLeft, blnMiddle, blnRight };
enum class BalloonVertical { blnTop, blnCenter, blnBottom };
enum class BalloonType { blnInfo, blnError, blnWarning };
// Which corner of the body the arrow leaves from; "Top" arrows put the body below the anchor.
enum class BalloonArrow { BottomRight, BottomLeft, TopLeft, TopRight };

// TBalloon: the balloon itself, a rounded box with an arrow whose tip sits on the anchor. A
// frameless tool window above the others that never takes the focus, so typing goes on where it
// was. A click on it, or its timer, closes it; it is deleted once closed.
class TBalloon : public QWidget {
    Q_OBJECT
  public:
    TBalloon(const QString& title, const QString& text, BalloonType type, QWidget* owner);

    // A tip position and the arrow corner the body hangs from.
    struct Place {
        QPoint anchor;
        BalloonArrow arrow;
    };
    // Places the balloon for the arrow wanted, flipped to the anchor's other side on an axis where
    // the body would leave the screen, and shows it without activating it. Duration 0: no timer.
    // When the body would then cover one of `keepClear` (screen rectangles), the first of `others`
    // that covers none and stays on the screen is taken instead.
    void showAt(QPoint anchor, BalloonArrow wanted, int durationSeconds,
                const std::vector<Place>& others = {}, const std::vector<QRect>& keepClear = {});

    BalloonArrow arrow() const { return arrow_; }
    QPoint tip() const; // on the screen: the anchor it was shown at
    QRect body() const; // on the screen: the rounded box without its arrow
    double scale() const { return scale_; }

  signals:
    void closed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int px(double logical) const; // sizes are given at 96 DPI
    QSize layoutFor(BalloonArrow arrow);
    QPoint tipInWindow(BalloonArrow arrow, QSize size) const;
    QRect bodyInWindow(BalloonArrow arrow, QSize size) const;
    QPainterPath outline(BalloonArrow arrow, QSize size, double inset) const;

    QLabel* icon_;
    QLabel* title_;
    QLabel* text_;
    QTimer* timer_;
    BalloonArrow arrow_ = BalloonArrow::TopLeft;
    double scale_ = 1.0;
    int widest_ = 0; // the widest body that fits beside the anchor; 0 when unknown
};

// TBalloonControl: the settings of the balloons one form shows pointing at one of its controls,
// and the balloon shown now, at most one.
class TBalloonControl : public QObject {
    Q_OBJECT
  public:
    explicit TBalloonControl(QWidget* owner);

    void setText(const QString& text) { Text = text.split(QLatin1Char('\n')); }
    QStringList Text;
    QString Title;
    int Duration = 0; // seconds; 0 keeps the balloon until it is closed
    BalloonHorizontal Horizontal = BalloonHorizontal::blnMiddle;
    BalloonVertical Vertical = BalloonVertical::blnBottom;
    QWidget* Control = nullptr;
    BalloonType Type = BalloonType::blnInfo;

    void ShowBalloon();
    void HideBalloon();
    TBalloon* balloon() const { return balloon_; } // the open balloon, or null

    // The point the arrow aims at on Control, and the arrow corner the settings ask for.
    QPoint anchor() const;
    BalloonArrow arrowWanted() const;
    // The form's push buttons on the screen: a balloon never hides them.
    std::vector<QRect> buttonsToKeepClear() const;

  private:
    QWidget* owner_;
    QPointer<TBalloon> balloon_;
};

// Leading and trailing blanks and control characters go; empty lines inside stay.
QString balloonText(const QStringList& lines);

} // namespace rivetbench::edit
