#include "editor/widgets/message_dlg.h"
#include "tests/under_wine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace rivetbench::widgets;

namespace {

class MessageDlgTest : public ::testing::Test {
  protected:
    void TearDown() override { setMessageDlgResponder(nullptr); }
};

QPoint centreOf(const QRect& area, const QSize& box) {
    return {area.x() + area.width() / 2 - box.width() / 2, area.y() + area.height() / 2 - box.height() / 2};
}

} // namespace

TEST_F(MessageDlgTest, TypeGivesIconAndCaption) {
    const struct {
        MsgDlgType type;
        QMessageBox::Icon icon;
        const char* caption;
    } cases[] = {{MsgDlgType::Warning, QMessageBox::Warning, "Warning"},
                 {MsgDlgType::Error, QMessageBox::Critical, "Error"},
                 {MsgDlgType::Information, QMessageBox::Information, "Information"},
                 {MsgDlgType::Confirmation, QMessageBox::Question, "Confirm"}};
    for (const auto& c : cases) {
        int calls = 0;
        setMessageDlgResponder([&](QMessageBox& box) {
            ++calls;
            EXPECT_EQ(box.icon(), c.icon) << c.caption;
            EXPECT_EQ(box.windowTitle(), QString::fromLatin1(c.caption));
            return QMessageBox::Ok;
        });
        EXPECT_EQ(MessageDlgCtr(nullptr, QStringLiteral("x"), c.type, QMessageBox::Ok), QMessageBox::Ok);
        EXPECT_EQ(calls, 1) << c.caption;
    }
}

TEST_F(MessageDlgTest, BoxCarriesTextButtonsAndStaysOnTop) {
    setMessageDlgResponder([](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Save changes to <Aircraft.cfg>?\nThey will be lost."));
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Yes));
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(box.isModal());
        EXPECT_FALSE(box.isVisible());
        return QMessageBox::No;
    });
    EXPECT_EQ(MessageDlgCtr(nullptr, QStringLiteral("Save changes to <Aircraft.cfg>?\r\nThey will be lost."),
                            MsgDlgType::Confirmation,
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
              QMessageBox::No);
}

TEST_F(MessageDlgTest, DefaultIsTheFirstOfOkAndYes) {
    const struct {
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton expected;
    } cases[] = {{QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
                 {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
                 {QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton}};
    for (const auto& c : cases) {
        QMessageBox::StandardButton seen = QMessageBox::NoButton;
        setMessageDlgResponder([&](QMessageBox& box) {
            seen = box.defaultButton() ? box.standardButton(box.defaultButton()) : QMessageBox::NoButton;
            return QMessageBox::Cancel;
        });
        MessageDlgCtr(nullptr, QStringLiteral("x"), MsgDlgType::Warning, c.buttons);
        EXPECT_EQ(seen, c.expected) << c.buttons.toInt();
    }
}

// A form dragged partly off the screen keeps its box centred on it, not pushed onto the screen,
// both as prepared and once shown at its final size.
TEST_F(MessageDlgTest, CentresOnTheFormEvenOffScreen) {
    QWidget form;
    form.setGeometry(-300, 150, 640, 480);
    form.show();
    const QRect area = form.frameGeometry();
    QRect prepared, shown;
    setMessageDlgResponder([&](QMessageBox& box) {
        prepared = box.frameGeometry();
        box.show();
        QApplication::processEvents();
        shown = box.frameGeometry();
        box.hide();
        return QMessageBox::Ok;
    });
    MessageDlgCtr(&form, QStringLiteral("A message long enough to give the box some width."),
                  MsgDlgType::Error, QMessageBox::Ok);
    ASSERT_FALSE(prepared.isEmpty());
    EXPECT_EQ(prepared.topLeft(), centreOf(area, prepared.size()));
    // Shown, the box has its final size; its frame margins are known only once the window exists.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_NEAR(shown.center().x(), area.center().x(), 3);
    EXPECT_NEAR(shown.center().y(), area.center().y(), 3);
    EXPECT_LT(shown.x(), 0);
}

TEST_F(MessageDlgTest, WithoutFormCentresOnTheScreen) {
    QPoint placed;
    QSize size;
    setMessageDlgResponder([&](QMessageBox& box) {
        placed = box.pos();
        size = box.size();
        return QMessageBox::Ok;
    });
    MessageDlgCtr(nullptr, QStringLiteral("x"), MsgDlgType::Information, QMessageBox::Ok);
    EXPECT_EQ(placed, centreOf(QGuiApplication::primaryScreen()->availableGeometry(), size));
}

// A diff of hundreds of lines: shown in a view large enough to read, fixed-pitch, its added and
// removed lines coloured, in a box that resizes and a view that scrolls from the keyboard.
TEST_F(MessageDlgTest, DetailsAreReadableResizableAndScrollByKeyboard) {
    if (rivetbench::test::underWine())
        GTEST_SKIP() << "Wine's stand-in fonts measure much wider than any real one";
    QString diff = QStringLiteral("--- a/aircraft.cfg\n+++ b/aircraft.cfg\n@@ -1,400 +1,400 @@\n");
    for (int i = 0; i < 300; ++i)
        diff += i % 3 ? QStringLiteral(" same=%1\n").arg(i) : QStringLiteral("-old=%1\n+new=%1\n").arg(i);
    int calls = 0;
    setMessageDlgResponder([&](QMessageBox& box) {
        ++calls;
        box.show();
        for (QAbstractButton* b : box.buttons())
            if (box.buttonRole(b) == QMessageBox::ActionRole) b->click(); // "Show Details..."
        QApplication::processEvents();
        auto* view = box.findChild<QTextEdit*>();
        EXPECT_TRUE(view && view->isVisible());
        if (!view) return QMessageBox::Cancel;
        EXPECT_GE(view->viewport()->height(), 20 * view->fontMetrics().lineSpacing());
        EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());

        auto look = [&](const QString& start) {
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
                if (b.text().startsWith(start))
                    return std::pair{b.begin().fragment().charFormat().foreground().color(),
                                     b.blockFormat().background().color()};
            ADD_FAILURE() << start.toStdString();
            return std::pair{QColor(), QColor()};
        };
        const auto added = look(QStringLiteral("+new")), removed = look(QStringLiteral("-old")),
                   same = look(QStringLiteral(" same"));
        EXPECT_NE(added, same);
        EXPECT_NE(removed, same);
        EXPECT_NE(added, removed);

        const QSize before = box.size();
        const int viewBefore = view->height();
        box.resize(before + QSize(200, 150));
        QApplication::processEvents();
        EXPECT_EQ(box.size(), before + QSize(200, 150));
        EXPECT_GT(view->height(), viewBefore);

        EXPECT_TRUE(view->focusPolicy() & Qt::TabFocus);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_PageDown);
        EXPECT_GT(view->verticalScrollBar()->value(), 0);
        return QMessageBox::Cancel;
    });
    MessageDlgCtr(nullptr, QStringLiteral("Save?"), MsgDlgType::Confirmation,
                  QMessageBox::Yes | QMessageBox::Cancel, 0, diff);
    EXPECT_EQ(calls, 1);
}

// A path in a message stays on one line where the screen has room, not broken at half the width.
TEST_F(MessageDlgTest, APathStaysOnOneLineWhereItFits) {
    if (rivetbench::test::underWine())
        GTEST_SKIP() << "Wine's stand-in fonts measure much wider than any real one";
    const QString path =
        QStringLiteral("/home/pilot/Flight Simulator X/SimObjects/Airplanes/Sparrow/aircraft.cfg");
    int width = 0, needs = 0;
    setMessageDlgResponder([&](QMessageBox& box) {
        box.show();
        QApplication::processEvents();
        auto* label = box.findChild<QLabel*>(QStringLiteral("lbMessageText"));
        needs = label->fontMetrics().horizontalAdvance(QStringLiteral("Full path to file - ") + path);
        width = label->contentsRect().width();
        return QMessageBox::No;
    });
    MessageDlgCtr(nullptr, QStringLiteral("Restore the original?\r\nFull path to file - ") + path,
                  MsgDlgType::Confirmation, QMessageBox::Yes | QMessageBox::No);
    ASSERT_GT(needs, 400); // wider than a message box wraps at by itself
    EXPECT_GE(width, needs);
}

namespace {

// What a box shows of its text: nothing cut at the side or the bottom, all of it on the screen or
// in a view that scrolls to it.
void expectShownWhole(QMessageBox& box, const QString& message) {
    box.show();
    QApplication::processEvents();
    EXPECT_EQ(box.text(), message); // the marks that let a path break are only in what is shown
    auto* label = box.findChild<QLabel*>(QStringLiteral("lbMessageText"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    const int width = label->contentsRect().width();
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << message.toStdString();
    // Every piece between two places a line may break fits the label's width.
    static const QRegularExpression breaks(QStringLiteral("[\\s\\x{200B}]+"));
    for (const QString& piece : label->text().split(breaks, Qt::SkipEmptyParts))
        EXPECT_LE(label->fontMetrics().horizontalAdvance(piece), width) << piece.toStdString();
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_LE(box.frameGeometry().width(), screen.width());
    EXPECT_LE(box.frameGeometry().height(), screen.height());
    // A message taller than the screen scrolls: the view's widget is the whole label.
    if (auto* scroll = box.findChild<QScrollArea*>(QStringLiteral("saMessageText"))) {
        EXPECT_EQ(scroll->widget(), label);
        EXPECT_TRUE(scroll->isVisible());
    } else {
        EXPECT_TRUE(box.rect().contains(label->geometry())) << message.toStdString();
    }
    box.hide();
}

} // namespace

// Run at 1x and, as widgets_tests_2x, at QT_SCALE_FACTOR=2 on the same screen.
TEST_F(MessageDlgTest, LongMessagesAndPathsAreShownWhole) {
    const QString deep = QStringLiteral(
        "/home/pilot/Documents/Microsoft Flight Simulator X/SimObjects/Airplanes/Rivetbench Sparrow 180 "
        "Long Range Edition With Extra Tanks/Panel.Variation_Number_Twelve/aircraft.cfg");
    const QString sentence = QStringLiteral(
        "No web browser could be started to open the help. Open the file yourself in any browser; it "
        "lies beside the program, and the same help is on the website, where the newest version is. ");
    const QString cases[] = {
        sentence + sentence + sentence,
        QStringLiteral("Unable to write to ") + deep,
        QStringLiteral("Restore the original?\nFull path to file - ") + deep,
        QStringLiteral("C:\\") + QString(40, QLatin1Char('x')) + QStringLiteral("\\") +
            QString(300, QLatin1Char('y')),
        sentence.repeated(30), // taller than any screen
    };
    for (const QString& message : cases) {
        int calls = 0;
        setMessageDlgResponder([&](QMessageBox& box) {
            ++calls;
            expectShownWhole(box, message);
            return QMessageBox::Ok;
        });
        MessageDlgCtr(nullptr, message, MsgDlgType::Warning, QMessageBox::Ok);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(MessageDlgTest, SaveQuestionShowsALongPathWhole) {
    const QString question = QStringLiteral("Save the changes made to ") +
                             QStringLiteral("/mnt/data/Flight Simulator X/SimObjects/").repeated(6) +
                             QStringLiteral("aircraft.cfg before leaving?");
    int calls = 0;
    setMessageDlgResponder([&](QMessageBox& box) {
        ++calls;
        expectShownWhole(box, question);
        return QMessageBox::Cancel;
    });
    EXPECT_EQ(askSaveDontSaveCancel(nullptr, question), QMessageBox::Cancel);
    EXPECT_EQ(calls, 1);
}

// The icon is drawn for the screen's scale, not a small bitmap blown up.
TEST_F(MessageDlgTest, IconIsDrawnAtTheScreensScale) {
    int calls = 0;
    setMessageDlgResponder([&](QMessageBox& box) {
        ++calls;
        auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        EXPECT_NE(icon, nullptr);
        if (!icon) return QMessageBox::Ok;
        const QPixmap picture = icon->pixmap();
        const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        EXPECT_GE(picture.devicePixelRatio(), qApp->devicePixelRatio());
        EXPECT_EQ(picture.width(), qRound(side * picture.devicePixelRatio()));
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(side, side));
        return QMessageBox::Ok;
    });
    MessageDlgCtr(nullptr, QStringLiteral("x"), MsgDlgType::Error, QMessageBox::Ok);
    EXPECT_EQ(calls, 1);
}
