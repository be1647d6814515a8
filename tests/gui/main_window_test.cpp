#include "editor/app/app_setup.h"
#include "editor/app/nav_tree.h"
#include "editor/app/section_view.h"
#include "editor/app/settings_page.h"
#include "editor/app/window_placement.h"
#include "editor/config/catalogue.h"
#include "gui_fixture.h"
#include "tests/widgets/test_sounds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QWindow>
#include <string>
#include <vector>

namespace rivetbench::test {
namespace {

class MainWindow : public WindowTest {
  protected:
    QWidget* shownPage() const { return window->findChild<QStackedWidget*>("pageArea")->currentWidget(); }
    QString shownPageName() const { return shownPage() ? shownPage()->objectName() : QString(); }
    void click(const char* name) { QTest::mouseClick(find<QToolButton>(name), Qt::LeftButton); }
    void choose(int index) {
        auto* tree = find<app::NavTree>("treeSectNav");
        tree->setCurrentItem(tree->node(index));
        QApplication::processEvents();
    }
    bool sectionLinksShown() const {
        return window->findChild<QToolButton*>("SDKNoteLabel")->isVisibleTo(window.get());
    }
};

TEST_F(MainWindow, FirstStartWithoutSettingsOpensTheSampleInACentredWindow) {
    const std::string repoSample = readAll(fs::path(RIVETBENCH_SAMPLE_DIR) / "aircraft.cfg");
    app::TfrmMain& w = start();

    EXPECT_EQ(w.windowHandle()->title(), "Rivetbench for FSX");
    EXPECT_EQ(w.size(), QSize(600, 470));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.pos(), app::centredPosition(screen, w.size()));
    EXPECT_EQ(shownPageName(), "pnlMain");
    EXPECT_FALSE(find<QCheckBox>("MinCheckBox")->isChecked());
    for (const char* on : {"cbTreeExpand", "cbRemoveComments", "cbRemoveBlanks"})
        EXPECT_TRUE(find<QCheckBox>(on)->isChecked()) << on;

    // A working copy of the bundled sample, read at once; the repository's copy stays as it is.
    const fs::path copy = root / "data" / "Sample Aircraft";
    EXPECT_EQ(readAll(copy / "aircraft.cfg"), repoSample);
    EXPECT_TRUE(fs::exists(copy / "texture" / "thumbnail.jpg"));
    EXPECT_EQ(find<QLineEdit>("TitleEdit")->text(), " Rivetbench Sparrow 180 Red");
    EXPECT_EQ(find<QLabel>("LabelVariations")->text(), "(3)");
    EXPECT_EQ(w.selectedFolder(), QString::fromStdString(copy.string()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(MainWindow, ConfigPageNeedsALoadedAircraft) {
    // A stored folder that holds no aircraft.cfg.
    writeAll(program / "Rivetbench.ini",
             "[GenSettings]\r\nLastCfg=" + aircraft("empty", false).string() + "\r\n");
    start();
    click("lbConfigIco");
    EXPECT_EQ(messages, QStringList{"Before editing please load an aircraft first!"});
    EXPECT_EQ(titles, QStringList{"Information"});
    EXPECT_EQ(shownPageName(), "pnlMain");
    EXPECT_FALSE(find<app::NavTree>("treeSectNav")->isVisibleTo(window.get()));
    EXPECT_TRUE(find<QToolButton>("lbMainIco")->isChecked());
}

TEST_F(MainWindow, PagesAndPanelsSwitchAsTheUserGoes) {
    start();
    click("lbConfigIco"); // the first visit shows [Main]
    EXPECT_EQ(shownPageName(), "pnlFltsim");
    EXPECT_TRUE(find<app::NavTree>("treeSectNav")->isVisibleTo(window.get()));
    EXPECT_TRUE(find<QToolButton>("lbConfigIco")->isChecked());

    choose(8);
    EXPECT_EQ(shownPageName(), "pnlFuel");
    click("lbConfigIco"); // again on the Config page: nothing changes
    EXPECT_EQ(shownPageName(), "pnlFuel");
    choose(0); // the root leaves the panel as it is
    EXPECT_EQ(shownPageName(), "pnlFuel");

    click("lbMainIco");
    EXPECT_EQ(shownPageName(), "pnlMain");
    EXPECT_FALSE(find<app::NavTree>("treeSectNav")->isVisibleTo(window.get()));
    click("lbConfigIco"); // back to the section chosen before
    EXPECT_EQ(shownPageName(), "pnlFuel");
    click("lbSettingsIco");
    EXPECT_EQ(shownPageName(), "pnlSettings");
    EXPECT_TRUE(find<QToolButton>("lbSettingsIco")->isChecked());
    EXPECT_FALSE(find<QToolButton>("lbConfigIco")->isChecked());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWindow, TheHighlightStaysOnTheNodeClickedWhileBranchesFold) {
    writeAll(program / "Rivetbench.ini", "[GenSettings]\r\nExpandTree=False\r\n");
    start();
    click("lbConfigIco");
    auto* tree = find<app::NavTree>("treeSectNav");
    // The first visit highlights the node of the panel it shows.
    EXPECT_EQ(shownPageName(), "pnlFltsim");
    EXPECT_EQ(tree->currentItem(), tree->node(1));

    auto clickNode = [&](int index) {
        const QPoint at = tree->visualItemRect(tree->node(index)).center();
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseMove(tree->viewport(), at); // the hand never rests quite still
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    clickNode(9); // [General Engine Data] opens its branch
    ASSERT_TRUE(tree->node(9)->isExpanded());
    clickNode(16); // [Flaps 1] opens as the engine branch folds
    EXPECT_EQ(tree->currentItem()->text(0).toStdString(), "[Flaps 1]");
    EXPECT_EQ(shownPageName(), "pnlFlaps0Data");
    EXPECT_FALSE(tree->node(9)->isExpanded());
    EXPECT_TRUE(tree->node(16)->isExpanded());
}

TEST_F(MainWindow, SectionLinksShowOnlyWithReferenceSpeedsAndGeometry) {
    start();
    click("lbConfigIco");
    const struct {
        int node;
        bool links;
    } cases[] = {{5, true}, {6, false}, {53, true}, {54, false}, {1, false}};
    for (const auto& c : cases) {
        choose(c.node);
        EXPECT_EQ(sectionLinksShown(), c.links) << c.node;
    }
    choose(53);
    click("lbMainIco");
    EXPECT_FALSE(sectionLinksShown());
}

TEST_F(MainWindow, EveryTreeNodeShowsItsOwnPanelAndTable) {
    start();
    click("lbConfigIco");
    auto* tree = find<app::NavTree>("treeSectNav");
    EXPECT_EQ(tree->root()->text(0), "Aircraft.Cfg");
    EXPECT_TRUE(tree->root()->font(0).bold());
    const auto& cat = config::Catalogue::instance();
    for (const config::TreeNode& node : cat.treeNodes()) {
        const QString panel = QString::fromLatin1(node.panel.data(), static_cast<int>(node.panel.size()));
        ASSERT_EQ(tree->node(node.index)->text(0).toStdString(), node.text);
        choose(node.index);
        ASSERT_EQ(shownPageName(), panel) << node.index;
        if (node.table.empty()) continue;
        const QString table = QString::fromLatin1(node.table.data(), static_cast<int>(node.table.size()));
        auto* view = shownPage()->findChild<app::SectionView*>(table);
        ASSERT_NE(view, nullptr) << table.toStdString();
        EXPECT_TRUE(view->isVisibleTo(shownPage())) << table.toStdString();
        EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "Parameter");
        EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Value");
    }
}

// Captions are read whole: the Parameter column fits them (within reason; the tooltip has the rest),
// and a width the user sets holds for every table and the next start.
TEST_F(MainWindow, ParameterCaptionsAreNotCutAndTheUsersWidthIsKept) {
    start();
    click("lbConfigIco");
    const auto& cat = config::Catalogue::instance();
    for (const config::TableDef& def : cat.tables()) {
        auto* view = window->findChild<app::SectionView*>(QString::fromStdString(def.name));
        ASSERT_NE(view, nullptr) << def.name;
        for (const config::RowDef& row : def.fixedRows) {
            const int needs = view->fontMetrics().horizontalAdvance(QString::fromUtf8(row.caption.data()));
            if (needs < app::SectionView::kMaxParameterWidth - 20) {
                EXPECT_LT(needs, view->columnWidth(0) - 6) << def.name << " " << row.caption;
            }
        }
    }
    auto* fuel = find<app::SectionView>("lvFuel");
    const QString tip = fuel->model()->index(0, 0).data(Qt::ToolTipRole).toString();
    const auto& firstRow = window->document().model().table("lvFuel")->rows.front();
    EXPECT_TRUE(tip.contains(QString::fromStdString(firstRow.caption))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QString::fromStdString(firstRow.key + "=" + firstRow.value)))
        << tip.toStdString();

    fuel->horizontalHeader()->resizeSection(0, 231); // as the user drags the divider
    EXPECT_EQ(find<app::SectionView>("lvMainAircraft_0")->columnWidth(0), 231);
    EXPECT_EQ(find<app::SectionView>("lvContactPntsData")->columnWidth(0), 231);
    window->close();
    EXPECT_NE(readAll(program / "Rivetbench.ini").find("ParameterWidth=231"), std::string::npos);
    window.reset();
    start();
    EXPECT_EQ(find<app::SectionView>("lvGeneral")->columnWidth(0), 231);
}

TEST_F(MainWindow, GroupCaptionsGainTheirBrackets) {
    start();
    click("lbConfigIco");
    const struct {
        int node;
        const char* caption;
    } cases[] = {{3, "[General]:"}, {21, "[Autopilot - Vertical Modes]:"}, {45, "[Direction Indicators]:"}};
    for (const auto& c : cases) {
        choose(c.node);
        EXPECT_EQ(shownPage()->findChild<QGroupBox*>()->title(), c.caption);
    }
    // A flap panel is named after its flap type.
    choose(16);
    EXPECT_TRUE(shownPage()->findChild<QGroupBox*>()->title().startsWith("["))
        << shownPage()->findChild<QGroupBox*>()->title().toStdString();
}

TEST_F(MainWindow, ShortcutsActOnTheWholeWindow) {
    start();
    answer = QMessageBox::Cancel;
    QTest::keyClick(window.get(), Qt::Key_Escape); // on the Main page: nothing
    EXPECT_EQ(shownPageName(), "pnlMain");

    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(messages.isEmpty());
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(titles.last(), "Confirm");

    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier); // no backup yet
    EXPECT_EQ(messages.size(), 2);

    click("lbSettingsIco");
    QTest::keyClick(find<QCheckBox>("cbRemoveBlanks"), Qt::Key_Escape); // from a child control too
    EXPECT_EQ(shownPageName(), "pnlMain");

    int fsx = 0, help = 0;
    for (auto [action, count] :
         {std::pair{window->actions().fsx, &fsx}, std::pair{window->actions().help, &help}}) {
        QObject::connect(action, &QAction::triggered, [count] { ++*count; });
        action->setEnabled(true);
    }
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(fsx, 1);
    EXPECT_EQ(help, 1);
}

// The hints of the links and the centring tool; F1 clicks as the Help link does.
TEST_F(MainWindow, LinkHintsAndF1ClicksLikeTheHelpLink) {
    const fs::path sim = root / "FSX";
    setSimulator(sim);
    writeClickWav(sim / "Uires" / "btnstdc.wav");
    start();
    const struct {
        const char* control;
        const char* hint;
    } hints[] = {{"lbHelpFile", "Access the Help file"},
                 {"lbNews", "Open the Kestrix News Reader"},
                 {"SDKNoteLabel", "Important note regarding these variables"},
                 {"lbCenterForm", "Automatically center the Rivetbench window on your desktop"}};
    for (const auto& h : hints)
        EXPECT_EQ(find<QToolButton>(h.control)->toolTip(), h.hint) << h.control;

    const QString clickSound = QString::fromStdU16String((sim / "Uires" / "btnstdc.wav").u16string());
    const fs::path marker = root / "marker.wav";
    writeClickWav(marker);
    int help = 0;
    QObject::connect(window->actions().help, &QAction::triggered, [&help] { ++help; });
    window->actions().help->setEnabled(true);
    for (const char* how : {"link", "F1"}) {
        env->player->play(QString::fromStdU16String(marker.u16string()));
        ASSERT_NE(env->player->lastPlayed(), clickSound);
        if (std::string_view(how) == "link")
            click("lbHelpFile");
        else
            QTest::keyClick(window.get(), Qt::Key_F1);
        EXPECT_EQ(env->player->lastPlayed(), clickSound) << how;
    }
    EXPECT_EQ(help, 2);
}

TEST_F(MainWindow, EscInAnOpenListOnlyClosesTheList) {
    start();
    click("lbConfigIco");
    window->document().model().unsavedChanges = true;
    auto* variations = find<QComboBox>("cbAcftVersion");
    variations->showPopup();
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    // To the list inside the pop-up, which has the keyboard, as on screen.
    QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(shownPageName(), "pnlFltsim");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

    answer = QMessageBox::No;
    QTest::keyClick(variations, Qt::Key_Escape); // with the list closed, Esc leaves the page
    EXPECT_EQ(shownPageName(), "pnlMain");
}

// Cancel keeps the edits, and their mark: the pages do not ask twice, but closing, which would lose
// them, asks again, and each time; Cancel there keeps the window open.
TEST_F(MainWindow, AfterCancelThePagesDoNotAskAgainButClosingDoes) {
    start();
    click("lbConfigIco");
    window->document().model().unsavedChanges = true;
    answer = QMessageBox::Cancel;
    click("lbMainIco");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(titles.value(0), "Confirm");
    EXPECT_TRUE(window->document().model().unsavedChanges);
    EXPECT_FALSE(find<QLabel>("lbUnsaved")->isHidden());
    EXPECT_EQ(shownPageName(), "pnlMain");
    click("lbSettingsIco");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(shownPageName(), "pnlSettings");
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(titles.value(1), "Confirm");
    answer = QMessageBox::Discard;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(messages.size(), 3);
}

TEST_F(MainWindow, AFailedSaveKeepsThePageTheMarkAndTheWindow) {
    const fs::path plane = aircraft("plane");
    lastFolderIs(plane);
    start();
    click("lbConfigIco");
    choose(8);
    window->document().model().unsavedChanges = true;
    fs::remove(plane / "aircraft.cfg");
    fs::create_directory(plane / "aircraft.cfg"); // the file cannot be read back for the merge
    answer = QMessageBox::Yes;
    click("lbMainIco");
    EXPECT_EQ(titles.last(), "Error");
    EXPECT_EQ(shownPageName(), "pnlFuel");
    EXPECT_TRUE(find<QToolButton>("lbConfigIco")->isChecked());
    EXPECT_TRUE(window->document().model().unsavedChanges);

    const std::string settingsBefore = readAll(program / "Rivetbench.ini");
    answer = QMessageBox::Save;
    titles.clear();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(titles.last(), "Error");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(readAll(program / "Rivetbench.ini"), settingsBefore); // not closed, so not written
}

TEST_F(MainWindow, RegistryValuesOfTheWrongTypeReadAsMissing) {
    using platform::RegistryRoot;
    using platform::RegistryValue;
    registryValues[FakeRegistry::id(RegistryRoot::CurrentUser,
                                    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                    "Personal")] = {RegistryValue::Type::Other, std::string("\x05\0\0\0", 4)};
    registryValues[FakeRegistry::id(RegistryRoot::CurrentUser,
                                    "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0",
                                    "AppPath")] = {RegistryValue::Type::Other, "C:\\FSX"};
    std::vector<std::string> logged;
    const struct Restore {
        platform::RegistryLog previous;
        ~Restore() { platform::setRegistryLog(std::move(previous)); }
    } restore{platform::setRegistryLog([&logged](const std::string& line) { logged.push_back(line); })};

    start();
    click("lbSettingsIco");
    // Both file dialogs ask the registry for their starting folder; each is cancelled once open.
    for (const char* button : {"btnSelFlightFile", "btnSelFSXExe"}) {
        bool opened = false;
        QTimer::singleShot(0, window.get(), [&opened] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        EXPECT_NO_THROW(click(button)) << button;
        EXPECT_TRUE(opened) << button;
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownPageName(), "pnlSettings");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_TRUE(env->sounds->soundFile(0).empty()); // no simulator, so no simulator sounds

    const auto saidOf = [&logged](const std::string& name) {
        for (const std::string& line : logged)
            if (line.find("\\" + name + " is not a string") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(saidOf("Personal"));
    EXPECT_TRUE(saidOf("AppPath"));
}

// Receives the addresses the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST_F(MainWindow, SmallThingsAsDescribed) {
    start();
    EXPECT_EQ(find<QCheckBox>("cbRemoveBlanks")->toolTip(),
              "Check this option if you would like to automatically remove any\n"
              "blank entries from the aircraft.cfg when saving changes. (eg. \n"
              "'LeftMain=    ' would be removed as it has no assigned value).");

    // A flap section the file lacks keeps the caption as stored; one it has is named by its type.
    click("lbConfigIco");
    choose(18);
    EXPECT_EQ(shownPage()->findChild<QGroupBox*>()->title(), "Flaps 3:");
    choose(16);
    EXPECT_EQ(shownPage()->findChild<QGroupBox*>()->title(), "[Flaps 1 (Trailing Edge)]:");

    // The maker notice is live: underlined under the pointer, a link to the maker's site.
    auto* maker = find<QLabel>("lbKestrix");
    EXPECT_TRUE(maker->isEnabled());
    EXPECT_TRUE(maker->font().bold());
    const QPointF inside = maker->rect().center();
    QEnterEvent enter(inside, inside, maker->mapToGlobal(inside));
    QApplication::sendEvent(maker, &enter);
    EXPECT_TRUE(maker->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(maker, &leave);
    EXPECT_FALSE(maker->font().underline());
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    QTest::mouseClick(maker, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl("https://www.kestrix.example/")});
}

TEST_F(MainWindow, TheProgramsCaptionsAndHintTiming) {
    app::setUpApplication();
    // No display name for the window system to append to every dialog's caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 100);
    start();
    auto* blanks = find<QCheckBox>("cbRemoveBlanks");
    click("lbSettingsIco");
    const QPoint at = blanks->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, blanks->mapToGlobal(at));
    QApplication::sendEvent(blanks, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(blanks->toolTipDuration(), 30000);
    QToolTip::hideText();
}

TEST_F(MainWindow, TheFlightDialogOpensInAFolderWithNoNameTypedIn) {
    start(); // no documents folder known: the simulator's would hang off the root
    auto* settings = window->findChild<app::SettingsPage*>("pnlSettings");
    const QString folder = settings->flightDialogFolder();
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_FALSE(folder.endsWith("Flight Simulator X Files"));

    window.reset();
    const fs::path flights = root / "docs" / "Flight Simulator X Files";
    fs::create_directories(flights);
    registryValues[FakeRegistry::id(platform::RegistryRoot::CurrentUser,
                                    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\",
                                    "Personal")] = {platform::RegistryValue::Type::String,
                                                    (root / "docs").string()};
    start();
    EXPECT_EQ(window->findChild<app::SettingsPage*>("pnlSettings")->flightDialogFolder().toStdString(),
              flights.string());
}

TEST(WindowPlacement, AStoredPlaceOffEveryScreenIsCentred) {
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QPoint centred(660, 305);
    const QSize size(600, 470);
    const struct {
        QPoint stored;
        QPoint expected;
    } cases[] = {
        {{100, 100}, {100, 100}},   // on the first screen
        {{2500, 300}, {2500, 300}}, // on the second
        {{-550, 10}, {-550, 10}},   // mostly off, but its title can still be grabbed
        {{4000, 200}, centred},     // a monitor that is gone
        {{100, -2000}, centred},    // above every screen
        {{-5000, -5000}, centred},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::placeWindow(c.stored, size, screens, centred), c.expected)
            << c.stored.x() << "," << c.stored.y();
}

} // namespace
} // namespace rivetbench::test

#include "main_window_test.moc"
