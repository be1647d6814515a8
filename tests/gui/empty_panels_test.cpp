#include "editor/app/nav_tree.h"
#include "editor/app/section_view.h"
#include "gui_fixture.h"

#include <QComboBox>
#include <QLabel>

namespace rivetbench::test {
namespace {

// A panel left empty for a reason says the reason instead of showing an empty list and "(0)".
class EmptyPanels : public WindowTest {
  protected:
    void open(const std::string& cfg) {
        const fs::path plane = aircraft("plane", false);
        writeAll(plane / "aircraft.cfg", cfg);
        lastFolderIs(plane);
        start();
        window->imgConfigClick();
    }
    void showSection(int node) {
        auto* tree = find<app::NavTree>("treeSectNav");
        tree->setCurrentItem(tree->node(node));
        QApplication::processEvents();
    }
    bool shown(QWidget* w) const { return w->isVisibleTo(window.get()); }
};

TEST_F(EmptyPanels, NoCameraSaysSoInsteadOfAnEmptyTable) {
    open("[fltsim.0]\r\ntitle=Plane\r\n");
    showSection(62);
    auto* count = find<QLabel>("CameraCountLabel");
    EXPECT_EQ(count->text(), "This aircraft defines no cameras");
    EXPECT_TRUE(shown(count));
    EXPECT_FALSE(shown(find<QComboBox>("cbCamera")));
}

TEST_F(EmptyPanels, CamerasComeBackWhenAFileHasThem) {
    open("[fltsim.0]\r\ntitle=Plane\r\n[CameraDefinition.1]\r\nTitle=Tail\r\n");
    showSection(62);
    EXPECT_EQ(find<QLabel>("CameraCountLabel")->text(), "(1)");
    EXPECT_TRUE(shown(find<QComboBox>("cbCamera")));
    EXPECT_TRUE(shown(find<app::SectionView>("lvCameraData")));
}

} // namespace
} // namespace rivetbench::test
