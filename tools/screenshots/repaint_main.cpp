// Draws adding a repaint: the [Main] panel with its variation buttons beside the Add Repaint dialog,
// and the save question with the lines it will change.

#include "editor/app/app_environment.h"
#include "editor/widgets/gui_text.h"
#include "editor/widgets/message_dlg.h"
#include "editor/app/tfrm_main.h"
#include "editor/app/variation_actions.h"
#include "editor/platform/no_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace rivetbench;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: rivetbench-repaint-screenshot <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir temp;
    const std::filesystem::path root = temp.path().toStdString();
    std::filesystem::create_directories(root / "program" / "images");
    std::filesystem::copy_file(std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
                                   "images" / "thumbnail.jpg",
                               root / "program" / "images" / "thumbnail.jpg");
    auto env = app::AppEnvironment::create(root / "program", root / "config", root / "data",
                                           std::make_unique<platform::EmptyRegistry>(),
                                           std::make_unique<platform::LocalPaths>());
    app::TfrmMain w(*env);
    w.show();
    const std::filesystem::path folder = widgets::toPath(w.currentAircraftFolder());
    std::filesystem::create_directories(folder / "texture.Green");
    std::ofstream(folder / "texture.Green" / "readme.txt", std::ios::binary)
        << "Add this to aircraft.cfg:\r\n\r\n[fltsim.x]\r\natc_id=G-RBGN\r\natc_airline=Greenway\r\n";
    w.ReadCfg();
    w.imgConfigClick();

    app::VariationActions::dialogResponder = [&](app::AddRepaintDialog& dialog) {
        dialog.show();
        QApplication::processEvents();
        const QPixmap window = w.grab(), box = dialog.grab();
        const int gap = 16;
        QPixmap sheet(gap * 3 + window.width() + box.width(), gap * 2 + window.height());
        sheet.fill(QColor(0xe4, 0xe7, 0xeb));
        QPainter painter(&sheet);
        painter.drawPixmap(gap, gap, window);
        painter.drawPixmap(gap * 2 + window.width(), gap, box);
        painter.end();
        if (!sheet.save(out + "/add-repaint.png")) std::fprintf(stderr, "could not write add-repaint.png\n");
        dialog.hide();
        return true;
    };
    widgets::setMessageDlgResponder([&](QMessageBox& box) {
        box.show();
        for (QAbstractButton* b : box.buttons())
            if (box.buttonRole(b) == QMessageBox::ActionRole) b->click(); // "Show Details..."
        QApplication::processEvents();
        box.adjustSize();
        if (!box.grab().save(out + "/add-repaint-save.png"))
            std::fprintf(stderr, "could not write add-repaint-save.png\n");
        box.hide();
        return QMessageBox::Cancel;
    });
    w.findChild<QPushButton*>("btnAddRepaint")->click();
    widgets::setMessageDlgResponder({});
    app::VariationActions::dialogResponder = {};
    return 0;
}
