#include "gui_fixture.h"
#include "tests/under_wine.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace rivetbench::test {
namespace {

class Layout : public WindowTest {
  protected:
    QWidget* showPage(const char* button, const char* page) {
        QTest::mouseClick(find<QToolButton>(button), Qt::LeftButton);
        QApplication::processEvents();
        QWidget* shown = find<QStackedWidget>("pageArea")->currentWidget();
        EXPECT_EQ(shown ? shown->objectName() : QString(), QString::fromLatin1(page));
        return shown;
    }
};

// The width a control needs to show its text whole, beside its icon and indicator.
int textNeeds(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->wordWrap() || label->textFormat() == Qt::RichText
                   ? 0 // wraps, or its text is markup: its size hint covers it
                   : label->fontMetrics().horizontalAdvance(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().isEmpty() ? 0 : button->fontMetrics().horizontalAdvance(button->text());
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->fontMetrics().horizontalAdvance(group->title());
    return 0;
}

// Every control of the page shows its text whole and stays on the page; fields keep room to read a
// path, buttons their face.
void expectReadable(QWidget* page) {
    const QRect area = page->rect();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const bool control = w->inherits("QLineEdit") || w->inherits("QLabel") ||
                             w->inherits("QAbstractButton") || w->inherits("QGroupBox");
        if (!control || !w->isVisibleTo(page)) continue;
        if (w->parentWidget() && w->parentWidget()->inherits("QComboBox")) continue; // the box's own editor
        const QString name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        EXPECT_GE(w->width(), textNeeds(w)) << name.toStdString();
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name.toStdString();
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name.toStdString();
        if (w->inherits("QLineEdit")) {
            EXPECT_GE(w->width(), 20 * w->fontMetrics().averageCharWidth()) << name.toStdString();
        }
        const QRect placed(w->mapTo(page, QPoint(0, 0)), w->size());
        EXPECT_TRUE(area.contains(placed)) << name.toStdString();
    }
}

TEST_F(Layout, SettingsPageIsReadableAtTheSmallestWindowAndUsesAMaximisedOne) {
    if (underWine()) GTEST_SKIP() << "Wine's stand-in fonts measure much wider than any real one";
    aircraft("Sparrow");
    app::TfrmMain& w = start();
    w.resize(w.minimumSize());
    QApplication::processEvents();
    ASSERT_EQ(w.size(), QSize(600, 470));
    QWidget* page = showPage("lbSettingsIco", "pnlSettings");
    ASSERT_NE(page, nullptr);
    expectReadable(page);
    const int fieldAtSmallest = find<QLineEdit>("edFSXExePath")->width();

    w.showMaximized();
    QApplication::processEvents();
    expectReadable(page);
    EXPECT_GT(find<QLineEdit>("edFSXExePath")->width(), fieldAtSmallest + 100);
    // The tools stand in the middle of their group, which reaches the foot of the page.
    auto* tools = find<QGroupBox>("gbTools");
    ASSERT_NE(tools, nullptr);
    QRect used;
    for (auto* b : tools->findChildren<QToolButton*>())
        used |= b->geometry();
    EXPECT_NEAR(used.center().x(), tools->contentsRect().center().x(), 12);
    EXPECT_NEAR(used.center().y(), tools->contentsRect().center().y(), 12);
    EXPECT_GE(tools->geometry().bottom(), page->height() - 12);
}

TEST_F(Layout, MainPageIsReadableAtTheSmallestWindowAndUsesAMaximisedOne) {
    if (underWine()) GTEST_SKIP() << "Wine's stand-in fonts measure much wider than any real one";
    lastFolderIs(aircraft("Sparrow"));
    app::TfrmMain& w = start();
    QWidget* page = showPage("lbMainIco", "pnlMain");
    ASSERT_NE(page, nullptr);
    expectReadable(page);
    const int titleAtSmallest = find<QLineEdit>("TitleEdit")->width();

    w.showMaximized();
    QApplication::processEvents();
    expectReadable(page);
    EXPECT_GT(find<QLineEdit>("TitleEdit")->width(), titleAtSmallest + 100);
}

// Fields that only show look like text, not like boxes to type in.
TEST_F(Layout, ShownOnlyFieldsLookShownOnly) {
    lastFolderIs(aircraft("Sparrow"));
    start();
    for (const char* name :
         {"TitleEdit", "ManEdit", "AirFileEdit", "edFlightFileName", "edFSXExePath", "edFSEditPath"}) {
        auto* field = find<QLineEdit>(name);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isReadOnly()) << name;
        EXPECT_FALSE(field->hasFrame()) << name;
        EXPECT_EQ(field->palette().color(QPalette::Base), field->palette().color(QPalette::Window)) << name;
    }
}

} // namespace
} // namespace rivetbench::test
