// The window without a mouse: the Tab order, the tree's keys, Esc, the title's unsaved mark and
// the variation buttons that cannot act.
#include "editor/app/edit_history.h"
#include "editor/app/nav_tree.h"
#include "editor/app/section_view.h"
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace rivetbench::test {
namespace {

class Keyboard : public WindowTest {
  protected:
    void startActive() {
        start();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused() ? focused() : window.get(), Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    QString shownPageName() const {
        QWidget* page = window->findChild<QStackedWidget*>("pageArea")->currentWidget();
        return page ? page->objectName() : QString();
    }
    app::NavTree* tree() const { return find<app::NavTree>("treeSectNav"); }
};

TEST_F(Keyboard, CtrlKThenTabReachesTheTreeWhoseArrowsWorkAtOnce) {
    startActive();
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(focusedName(), "edSearch");
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), tree());
    const QString first = shownPageName();
    press(Qt::Key_Down);
    EXPECT_EQ(app::NavTree::absoluteIndex(tree()->currentItem()), 2);
    EXPECT_NE(shownPageName(), first);
    press(Qt::Key_Up);
    EXPECT_EQ(shownPageName(), first);
}

// Search, tree, the variation list, its buttons and its table, and only then the bottom buttons;
// Shift+Tab walks back the same way.
TEST_F(Keyboard, TabWalksTheConfigPageInReadingOrder) {
    startActive();
    press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(shownPageName(), "pnlFltsim");
    QStringList walked{focusedName()};
    while (walked.size() < 20 && !qobject_cast<app::SectionView*>(focused())) {
        press(Qt::Key_Tab);
        walked << focusedName();
    }
    // Move Up is off on [fltsim.0], so Tab passes it by.
    const QStringList expected = {"edSearch",
                                  "treeSectNav",
                                  "cbAcftVersion",
                                  "btnAddRepaint",
                                  "btnDuplicateVariation",
                                  "btnRemoveVariation",
                                  "btnMoveVariationDown",
                                  "lvMainAircraft_0"};
    EXPECT_EQ(walked, expected) << walked.join(" ").toStdString();
    // Out of the table with one Tab (not cell by cell) and on to the bottom buttons (FSX is off here:
    // no simulator is hooked).
    press(Qt::Key_Tab);
    QStringList rest{focusedName()};
    while (rest.size() < 12 && focusedName() != "lbMainIco") {
        press(Qt::Key_Tab);
        rest << focusedName();
    }
    EXPECT_TRUE(rest.contains("btnRestore") && rest.contains("btnSave") && rest.contains("btnExit"))
        << rest.join(" ").toStdString();
    EXPECT_EQ(rest.last(), "lbMainIco") << rest.join(" ").toStdString();
    for (int steps = 0; steps < 12 && !qobject_cast<app::SectionView*>(focused()); ++steps)
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    for (int i = static_cast<int>(walked.size()) - 2; i >= 0; --i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusedName(), walked[i]);
    }
}

// The page icons take the keyboard and show it: Space opens the page, the focus frame is drawn.
TEST_F(Keyboard, PageButtonsTakeTheFocusAndShowIt) {
    startActive();
    auto* config = find<QToolButton>("lbConfigIco");
    EXPECT_TRUE(config->focusPolicy() & Qt::TabFocus);
    find<QWidget>("btnExit")->setFocus(Qt::TabFocusReason);
    const QImage plain = config->grab().toImage();
    config->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_NE(config->grab().toImage(), plain);
    press(Qt::Key_Space);
    EXPECT_EQ(shownPageName(), "pnlFltsim");
    EXPECT_TRUE(tree()->isVisible());
}

// Esc leaves the Config page as the Main icon does: the save question for edits held, asked once.
TEST_F(Keyboard, EscAsksAsTheMainIconDoes) {
    for (const char* way : {"Esc in the tree", "Esc in the table", "Esc in the search", "Main icon"}) {
        window.reset();
        messages.clear();
        startActive();
        window->imgConfigClick();
        window->document().model().unsavedChanges = true;
        answer = QMessageBox::No;
        const std::string w = way;
        if (w == "Main icon") {
            QTest::mouseClick(find<QToolButton>("lbMainIco"), Qt::LeftButton);
        } else {
            QWidget* target = w == "Esc in the tree"    ? static_cast<QWidget*>(tree())
                              : w == "Esc in the table" ? find<QWidget>("lvMainAircraft_0")
                                                        : find<QWidget>("edSearch");
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        }
        EXPECT_EQ(shownPageName(), "pnlMain") << way;
        EXPECT_EQ(messages.size(), 1) << way;
        EXPECT_TRUE(messages.value(0).contains("Save")) << way << messages.join("|").toStdString();
        // Answered: the next page change does not ask again.
        window->imgConfigClick();
        QTest::keyClick(tree(), Qt::Key_Escape);
        EXPECT_EQ(shownPageName(), "pnlMain") << way;
        EXPECT_EQ(messages.size(), 1) << way;
    }
}

TEST_F(Keyboard, TheTitleShowsAStarWhileEditsAreUnsaved) {
    startActive();
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->title(), "Rivetbench for FSX");
    window->imgConfigClick();
    auto* table = find<app::SectionView>("lvMainAircraft_0");
    window->document().setValue(table->def(), 0, "Edited Title");
    QApplication::processEvents();
    EXPECT_EQ(handle->title(), "Rivetbench for FSX*");
    window->document().undo();
    QApplication::processEvents();
    EXPECT_EQ(handle->title(), "Rivetbench for FSX");
}

} // namespace
} // namespace rivetbench::test
