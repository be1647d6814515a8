#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace rivetbench::app {

class AircraftDocument;
class MainPage;
struct AppEnvironment;

// Choosing the aircraft folder on the Main page: the path box and recent list, Browse and Find
// Aircraft. Edits the read would drop are offered for saving first, and a listener may refuse.
class FolderChoice : public QObject {
    Q_OBJECT
  public:
    FolderChoice(AircraftDocument& document, MainPage& page, AppEnvironment& env, QWidget& window,
                 std::function<void()> click);

    // DirComboPathChange: the folder selector accepted a folder; the document reads it.
    void choose(const QString& path);
    // The folder of the start: chosen when it exists, else read all the same, which shows that it
    // holds no aircraft.cfg.
    void openAtStart(const QString& folder);
    void browse();
    void findAircraft();
    // The selector's accepted path, written as LastCfg.
    const QString& selected() const { return selected_; }

  private:
    AircraftDocument& document_;
    MainPage& page_;
    AppEnvironment& env_;
    QWidget& window_;
    std::function<void()> click_;
    QString selected_;
};

} // namespace rivetbench::app
