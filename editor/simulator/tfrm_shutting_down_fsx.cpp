#include "editor/simulator/tfrm_shutting_down_fsx.h"

#include "editor/simulator_core/simulator_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace rivetbench::simulator {
using namespace rivetbench::simulator_core;

TfrmShuttingDownFSX::TfrmShuttingDownFSX(QWidget* mainWindow)
    : QWidget(mainWindow,
              Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mainWindow_(mainWindow) {
    setObjectName("TfrmShuttingDownFSX");
    setWindowTitle(QStringLiteral("Shutting Down FSX"));
    setFixedSize(340, 200);
    setAttribute(Qt::WA_ShowWithoutActivating); // typing in the main window goes on

    imgFSXIco_ = new QLabel(this);
    imgFSXIco_->setObjectName("imgFSXIco");
    imgFSXIco_->setPixmap(QIcon(QStringLiteral(":/icons/btn_fsx.svg")).pixmap(48, 48));
    imgFSXIco_->setCursor(Qt::PointingHandCursor);
    imgFSXIco_->setToolTip(QStringLiteral("Close this window"));
    imgFSXIco_->installEventFilter(this);

    lbShuttingDown_ = new QLabel(QString::fromLatin1(text::kShuttingDown), this);
    lbShuttingDown_->setObjectName("lbShuttingDown");
    lbShuttingDown_->setWordWrap(true);
    QFont bold = lbShuttingDown_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    lbShuttingDown_->setFont(bold);
    lbShuttingDown_->setStyleSheet(QStringLiteral("color: #000080;"));

    // Busy, with no end to show: how long the simulator takes is its own affair.
    auto* busy = new QProgressBar(this);
    busy->setObjectName("pbBusy");
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedHeight(6);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(imgFSXIco_, 0, Qt::AlignTop);
    row->addWidget(lbShuttingDown_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addSpacing(18);
    layout->addWidget(busy);
    layout->addStretch(1);
}

void TfrmShuttingDownFSX::setLabel(const QString& text) {
    lbShuttingDown_->setText(text);
}

QString TfrmShuttingDownFSX::label() const {
    return lbShuttingDown_->text();
}

void TfrmShuttingDownFSX::showEvent(QShowEvent* event) {
    if (mainWindow_) {
        const QRect main = mainWindow_->frameGeometry();
        move(main.left() + main.width() / 2 - width() / 2, main.top() + main.height() / 2 - height() / 2);
    }
    QWidget::showEvent(event);
}

bool TfrmShuttingDownFSX::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgFSXIco_ && event->type() == QEvent::MouseButtonRelease) {
        imgFSXIcoClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmShuttingDownFSX::imgFSXIcoClick() {
    close();
}

} // namespace rivetbench::simulator
