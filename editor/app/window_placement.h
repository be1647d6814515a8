#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace rivetbench::app {

// The stored Top/Left when enough of the window's title area lies on some screen to grab it;
// otherwise (a monitor removed since) the centre of the primary screen.
QPoint placeWindow(QPoint stored, QSize windowSize, const QList<QRect>& screens, QPoint centred);

// Screen height div 2 - window height div 2, and the same for the width.
QPoint centredPosition(const QRect& screen, QSize windowSize);

// The Settings page's centring tool: asks, then centres the window on its screen (or says that it
// is centred already).
void centreOnDesktop(QWidget& window);

} // namespace rivetbench::app
