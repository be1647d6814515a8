#include "editor/app/nav_tree.h"
#include "editor/app/section_panels.h"
#include "gui_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

namespace rivetbench::test {
namespace {

// The description and performance boxes show the simulator's escapes as what they stand for and
// write what was typed back with them; what the user left keeps its bytes.
class TextBoxes : public WindowTest {
  protected:
    // A raw tab and an escaped backslash pair that a rewrite would spell differently.
    const std::string cfgBefore = "[fltsim.0]\r\ntitle=Plane\r\ndescription=One\\nTwo\\sThree\\\\n\tend\r\n"
                                  "[fltsim.1]\r\ntitle=Other\r\ndescription=Left\\n\\nalone\\t\r\n"
                                  "[General]\r\nperformance=Fast\\nFar\r\n";
    fs::path plane;

    void SetUp() override {
        WindowTest::SetUp();
        plane = aircraft("plane", false);
        writeAll(plane / "aircraft.cfg", cfgBefore);
        lastFolderIs(plane);
        start();
        find<QCheckBox>("cbRemoveBlanks")->setChecked(false);
        QApplication::setActiveWindow(window.get());
    }
    QPlainTextEdit* description() {
        window->imgConfigClick();
        auto* tree = find<app::NavTree>("treeSectNav");
        tree->setCurrentItem(tree->node(2));
        QApplication::processEvents();
        auto* box = find<QPlainTextEdit>("memDescription");
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        return box;
    }
    bool save() {
        answer = QMessageBox::Yes;
        return window->btnSaveClick();
    }
};

TEST_F(TextBoxes, ATypedLineBreakIsSavedAsTheEscapeAndTheRestKeepsItsBytes) {
    QPlainTextEdit* box = description();
    EXPECT_EQ(box->toPlainText(), "One\nTwo;Three\\\n\tend");
    EXPECT_EQ(find<QPlainTextEdit>("memPerformance")->toPlainText(), "Fast\nFar");

    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "Four; five");
    EXPECT_EQ(box->toPlainText(), "One\nTwo;Three\\\n\tend\nFour; five");
    ASSERT_TRUE(save());
    std::string expected = cfgBefore;
    expected.replace(expected.find("\tend"), 4, "\tend\\nFour\\s five");
    EXPECT_EQ(readAll(plane / "aircraft.cfg"), expected);

    // Read again, the box shows what was typed.
    window->ReadCfg();
    EXPECT_EQ(description()->toPlainText(), "One\nTwo;Three\\\n\tend\nFour; five");
}

// A backslash typed before n, t or s is that escape to the simulator: the box shows it so at once.
TEST_F(TextBoxes, ATypedEscapeShowsAsWhatItStandsFor) {
    QPlainTextEdit* box = description();
    QTest::keyClicks(box, "\\sx\\ty");
    EXPECT_EQ(box->toPlainText(), "One\nTwo;Three\\\n\tend;x\ty");
    EXPECT_EQ(box->textCursor().position(), box->toPlainText().size()); // typing goes on at the end
    EXPECT_EQ(window->document().model().record(0).description, "One\\nTwo\\sThree\\\\n\tend\\sx\\ty");
}

TEST_F(TextBoxes, UntouchedTextIsWrittenByteForByte) {
    QPlainTextEdit* box = description();
    QTest::keyClicks(box, "x");
    QTest::keyClick(box, Qt::Key_Backspace); // typed back to where it began
    auto* list = find<QComboBox>("cbAcftVersion");
    list->setCurrentIndex(1);
    emit list->activated(1); // as a choice in the list makes it
    EXPECT_EQ(box->toPlainText(), "Left\n\nalone\t");
    ASSERT_TRUE(save());
    EXPECT_EQ(readAll(plane / "aircraft.cfg"), cfgBefore);
}

} // namespace
} // namespace rivetbench::test
