// Draws the restart progress window over the main window, offscreen, into one PNG for the README:
//   rivetbench-simulator-screenshot <file.png>
#include "editor/app/app_environment.h"
#include "editor/app/tfrm_main.h"
#include "editor/platform/no_platform.h"
#include "editor/simulator/simulator_control.h"
#include "editor/simulator_core/simulator_texts.h"
#include "editor/simulator/tfrm_shutting_down_fsx.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace rivetbench;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: rivetbench-simulator-screenshot <file.png>\n");
        return 2;
    }
    QTemporaryDir temp;
    const std::filesystem::path root = temp.path().toStdString();
    const std::filesystem::path programImages = root / "program" / "images";
    std::filesystem::create_directories(programImages);
    std::filesystem::copy_file(std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
                                   "images" / "thumbnail.jpg",
                               programImages / "thumbnail.jpg");
    auto env = app::AppEnvironment::create(root / "program", root / "config", root / "data",
                                           std::make_unique<platform::EmptyRegistry>(),
                                           std::make_unique<platform::LocalPaths>());
    app::TfrmMain main(*env);
    auto* control = simulator::attachSimulator(main, *env, std::make_unique<platform::NoSimulatorHost>());
    main.show();
    auto* progress = control->progressWindow();
    progress->show();
    progress->setLabel(QString::fromLatin1(simulator_core::text::kLaunching));
    // Two frames of the busy bar, so it is drawn part way along.
    QTimer::singleShot(400, &app, &QApplication::quit);
    app.exec();

    // The two windows as they stand on the screen, with a title strip drawn for the progress window,
    // which offscreen windows lack.
    const int strip = 26;
    QPixmap sheet(main.size());
    QPainter painter(&sheet);
    painter.drawPixmap(0, 0, main.grab());
    painter.fillRect(sheet.rect(), QColor(0, 0, 0, 40));
    const QPoint at = progress->pos() - main.pos();
    const QRect frame(at.x() - 1, at.y() - strip - 1, progress->width() + 2, progress->height() + strip + 2);
    painter.setPen(QColor(0x9a, 0xa5, 0xb1));
    painter.setBrush(QColor(0xf0, 0xf2, 0xf5));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    QFont caption = painter.font();
    caption.setBold(true);
    painter.setFont(caption);
    painter.setPen(QColor(0x1f, 0x29, 0x33));
    painter.drawText(QRect(at.x() + 10, at.y() - strip, progress->width() - 20, strip), Qt::AlignVCenter,
                     progress->windowTitle());
    painter.drawPixmap(at, progress->grab());
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
