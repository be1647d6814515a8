#pragma once

#include "editor/config/model_search.h"

#include <QSet>
#include <QWidget>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;

namespace rivetbench::app {

class NavTree;
class Navigator;
class SectionPanels;

// The search above the navigation tree: every caption, key and value of every table and every
// variation. Nodes and rows holding the text are highlighted as it is typed; Enter and F3 go to
// the next one (with Shift the one before), Esc clears. It shows and hides with the tree.
class SearchBar : public QWidget {
    Q_OBJECT
  public:
    // `window` takes the search's shortcuts.
    SearchBar(const config::AircraftModel& model, SectionPanels& panels, NavTree& tree, Navigator& navigator,
              QWidget& window, QWidget* parent = nullptr);

  signals:
    // Ctrl+K off the Config page: the page is wanted (it stays away with no aircraft loaded).
    void configPageWanted();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void search(bool keepPlace);
    void searchSoon(); // after the model changed: once, when the changes are over
    void highlight();
    void jump(int step);
    void showHit(const config::SearchHit& hit);
    void updateCount();

    const config::AircraftModel& model_;
    SectionPanels& panels_;
    NavTree& tree_;
    Navigator& navigator_;
    QWidget& window_;
    QLineEdit* edSearch_ = nullptr;
    QLabel* lbSearchCount_ = nullptr;
    std::vector<config::SearchHit> hits_;
    int current_ = -1; // the hit shown last, -1 before the first jump
    QSet<int> litNodes_;
    bool searchPending_ = false;
};

// The tree with the search above it, as the Config page's left column.
QBoxLayout* navColumnWithSearch(SearchBar* bar, NavTree* tree);

} // namespace rivetbench::app
