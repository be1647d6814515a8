#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace rivetbench::news {

class NewsView;

// The reader's only window: the news page above a bar with Update and Exit. It opens on the page
// that ships beside the program; Update loads the maker's page from the web.
class TfrmNews : public QWidget {
    Q_OBJECT
  public:
    // brwNews becomes the window's child.
    TfrmNews(NewsView* brwNews, QUrl onlinePage, QWidget* parent = nullptr);
    // The view is made only once the window is on screen: starting the web engine takes a moment,
    // during which the window says that the news is loading.
    TfrmNews(std::function<NewsView*()> makeView, QUrl onlinePage, QWidget* parent = nullptr);

    // The page area; null until a view made later exists.
    NewsView* view() const { return brwNews_; }

    // The page in the program's data folder, wherever it was started from.
    static QUrl localPage();
    // The maker's news page on host (scheme and host, e.g. "https://www.example.com").
    static QUrl onlinePage(const QString& host);

    void btnUpdateClick();
    void btnExitClick();
    // A second start of the program asks the running window to come forward.
    void bringToFront();

  signals:
    // The view's loadFinished, also for a view made after the window was shown.
    void pageLoaded(bool ok);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void setView(NewsView* brwNews);
    void FormShow();

    NewsView* brwNews_ = nullptr;
    std::function<NewsView*()> makeView_;
    QLabel* loading_;
    QUrl onlinePage_;
    bool shown_ = false;
};

} // namespace rivetbench::news
