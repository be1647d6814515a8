#include "editor/app/tfrm_main.h"
#include "gui_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>

namespace rivetbench::test {
namespace {

using PathCompletionTest = WindowTest;

// Typed one key at a time with pauses, as a person types, the path box lists the folders that
// match what was typed so far, also right after a separator, before the folder's names are read.
TEST_F(PathCompletionTest, TypingSlowlyListsTheMatchingFolders) {
    for (const char* name : {"Sparrow Red", "Sparrow Blue", "Glider"})
        fs::create_directories(root / "hangar" / name);
    start();
    auto* combo = find<QComboBox>("DirCombo");
    ASSERT_TRUE(combo->completer());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* box = combo->lineEdit();
    box->setFocus();
    box->setText(QString::fromStdString(root.string()));
    const QAbstractItemView* list = combo->completer()->popup();
    const struct {
        char key;
        int listed; // folders the list shows after the pause; -1: the scratch folder's own, any number
    } keys[] = {{'/', -1}, {'h', 1}, {'a', 1}, {'n', 1}, {'g', 1},
                {'a', 1},  {'r', 1}, {'/', 3}, {'S', 2}, {'p', 2}};
    for (const auto& k : keys) {
        SCOPED_TRACE(box->text().toStdString() + k.key);
        QTest::keyClick(box, k.key);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return list->isVisible() && (k.listed < 0 || list->model()->rowCount() == k.listed); },
            2000))
            << list->isVisible() << " " << list->model()->rowCount();
        QTest::qWait(300);
        EXPECT_TRUE(list->isVisible());
    }
}

} // namespace
} // namespace rivetbench::test
