#include "news/web_engine_news_view.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace rivetbench::news {
namespace {

// Pages may call alert(), confirm() or prompt(); the reader answers them silently.
class QuietPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

// Every request, images and style sheets included, asks the server again.
class RevalidateRequests : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        info.setHttpHeader("Cache-Control", "no-cache");
        info.setHttpHeader("Pragma", "no-cache");
    }
};

constexpr int kAbortedByTheNextLoad = -3; // net::ERR_ABORTED

} // namespace

WebEngineNewsView::WebEngineNewsView(QWidget* parent)
    : NewsView(parent), profile_(new QWebEngineProfile(this)), page_(new QuietPage(profile_, this)),
      view_(new QWebEngineView(this)) {
    profile_->setHttpUserAgent(QString::fromLatin1(kUserAgent));
    profile_->setHttpCacheType(QWebEngineProfile::NoCache);
    profile_->setUrlRequestInterceptor(new RevalidateRequests(profile_));
    QWebEngineSettings* settings = page_->settings();
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    view_->setPage(page_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            emit loadFinished(!std::exchange(showingFailure_, false));
            return;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (info.errorCode() == kAbortedByTheNextLoad) return;
            // The server answered: its own page is on show.
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
                emit loadFinished(true);
                return;
            }
            showingFailure_ = true;
            page_->setHtml(failedPageHtml(url()));
            return;
        }
    });
}

// The page goes before its profile, and both before the application.
WebEngineNewsView::~WebEngineNewsView() {
    delete view_;
    delete page_;
    delete profile_;
}

void WebEngineNewsView::load(const QUrl& url) {
    showingFailure_ = false;
    page_->load(QWebEngineHttpRequest(url));
}

void WebEngineNewsView::toPlainText(const std::function<void(const QString&)>& done) const {
    page_->toPlainText(done);
}

void prepareNewsViewApplication() {
#ifdef Q_OS_UNIX
    // The engine's sandbox refuses to start as root; for everyone else it stays on.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine reports its set-up and Chromium its warnings on the terminal; a reader has no use
    // for them. Whoever sets either variable asked to see them and gets what they asked for.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3 --disable-logging");
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webengine*=false\njs=false"));
}

NewsView* makeNewsView(QWidget* parent) {
    return new WebEngineNewsView(parent);
}

} // namespace rivetbench::news
