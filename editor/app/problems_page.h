#pragma once

#include "editor/problems/problems.h"
#include "editor/variations/variations.h"

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace rivetbench::app {

class TfrmMain;

// The Problems page: what is wrong with aircraft.cfg as the disk holds it, checked after every read.
// Each problem jumps to its row (or its line, in the raw editor); a safe fix is offered with the
// diff of what it changes. Nothing is changed unless the user asks.
class ProblemsPage : public QWidget {
    Q_OBJECT
  public:
    explicit ProblemsPage(TfrmMain& main);

    void check();
    const std::vector<problems::Problem>& found() const { return found_; }
    void goTo(int index);
    void fix(int index);
    // Titles are checked within the aircraft until the simulator's aircraft were scanned once; the
    // scan is kept for the session.
    void scanOtherTitles();

  private:
    int selected() const;
    void selectionChanged();
    QString summary() const;

    TfrmMain& main_;
    std::vector<problems::Problem> found_;
    variations::TitleScope scope_; // scanned once asked
    QLabel* lbProblemsIntro_ = nullptr;
    QTreeWidget* lvProblems_ = nullptr;
    QLabel* lbProblemText_ = nullptr;
    QPushButton* btnGoTo_ = nullptr;
    QPushButton* btnFix_ = nullptr;
    QPushButton* btnScanTitles_ = nullptr;
};

// Adds the Problems page to the window, with its link on the Main page.
ProblemsPage* attachProblemsPage(TfrmMain& main);

} // namespace rivetbench::app
