#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QWidget;

namespace rivetbench::app {

class AircraftDocument;
class SectionPanels;

// The window's side of the document's undo stack: the Undo and Redo actions with their shortcuts,
// typing in the description and performance boxes as steps, and the tables following each value
// the document sets.
class EditHistory : public QObject {
    Q_OBJECT
  public:
    EditHistory(AircraftDocument& document, SectionPanels& panels, QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void boxEdited(int variation, const QString& before, const QString& after);

    AircraftDocument& document_;
    SectionPanels& panels_;
    QAction* undo_;
    QAction* redo_;
    std::vector<QWidget*> boxes_; // the description and performance boxes
};

} // namespace rivetbench::app
