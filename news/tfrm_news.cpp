#include "news/tfrm_news.h"

#include "editor/platform/data_folder.h"
#include "news/news_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <utility>

namespace rivetbench::news {
namespace {

constexpr int kClientWidth = 554;
constexpr int kClientHeight = 430;
constexpr int kBarHeight = 37;
constexpr int kPageHeight = kClientHeight - kBarHeight - 1;
// Long enough for the window to be drawn before the web engine starts and holds the thread.
constexpr int kDrawnFirstMs = 50;
const QColor kBackground(0xbb, 0xd1, 0xec);
const QColor kHairline(0x9c, 0xb4, 0xd4);

void fill(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QPushButton* barButton(const char* name, const QString& text, const QString& hint, int x, QWidget* bar) {
    auto* button = new QPushButton(text, bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setGeometry(x, 6, 75, 25);
    return button;
}

} // namespace

TfrmNews::TfrmNews(NewsView* brwNews, QUrl onlinePage, QWidget* parent)
    : TfrmNews(std::function<NewsView*()>(), std::move(onlinePage), parent) {
    setView(brwNews);
}

TfrmNews::TfrmNews(std::function<NewsView*()> makeView, QUrl onlinePage, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      makeView_(std::move(makeView)), onlinePage_(std::move(onlinePage)) {
    setObjectName(QStringLiteral("TfrmNews"));
    setWindowTitle(QStringLiteral("Kestrix News"));
    setFixedSize(kClientWidth, kClientHeight);
    fill(this, kBackground);

    const int barTop = kClientHeight - kBarHeight;
    loading_ = new QLabel(QStringLiteral("Loading the news..."), this);
    loading_->setObjectName(QStringLiteral("lbLoading"));
    loading_->setAlignment(Qt::AlignCenter);
    loading_->setGeometry(0, 0, kClientWidth, kPageHeight);
    auto* hairline = new QWidget(this);
    hairline->setGeometry(0, barTop - 1, kClientWidth, 1);
    fill(hairline, kHairline);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlButtons"));
    bar->setGeometry(0, barTop, kClientWidth, kBarHeight);
    auto* update = barButton("btnUpdate", QStringLiteral("Update"),
                             QStringLiteral("Download the latest Kestrix News!"), 200, bar);
    auto* exit = barButton("btnExit", QStringLiteral("Exit"), QStringLiteral("See ya later!"), 280, bar);
    connect(update, &QPushButton::clicked, this, &TfrmNews::btnUpdateClick);
    connect(exit, &QPushButton::clicked, this, &TfrmNews::btnExitClick);
    // Esc closes, wherever the focus is, the page included.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &TfrmNews::btnExitClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

QUrl TfrmNews::localPage() {
    const auto page = platform::dataFolder().path / "kx_news.htm";
    return QUrl::fromLocalFile(QString::fromStdWString(page.wstring()));
}

QUrl TfrmNews::onlinePage(const QString& host) {
    QString base = host;
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + QStringLiteral("/news/kestrixnews.htm?=NewsReader"));
}

void TfrmNews::setView(NewsView* brwNews) {
    brwNews_ = brwNews;
    brwNews_->setParent(this);
    brwNews_->setObjectName(QStringLiteral("brwNews"));
    brwNews_->setGeometry(0, 0, kClientWidth, kPageHeight);
    brwNews_->lower();
    brwNews_->show();
    // The loading note stays above the view until its first page is there.
    connect(brwNews_, &NewsView::loadFinished, this, [this](bool ok) {
        loading_->hide();
        emit pageLoaded(ok);
    });
}

void TfrmNews::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (std::exchange(shown_, true)) return;
    if (brwNews_) {
        FormShow();
        return;
    }
    QTimer::singleShot(kDrawnFirstMs, this, [this] {
        setView(makeView_());
        FormShow();
    });
}

void TfrmNews::FormShow() {
    brwNews_->Navigate(localPage());
}

void TfrmNews::btnUpdateClick() {
    if (brwNews_) brwNews_->Navigate(onlinePage_);
}

void TfrmNews::btnExitClick() {
    close();
}

void TfrmNews::bringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

} // namespace rivetbench::news
