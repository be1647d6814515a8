#pragma once

#include <QString>

class QWidget;

namespace rivetbench::app {

class AircraftDocument;

// Whole-file edits made from the window (the variation buttons, the fixes of the Problems page)
// read aircraft.cfg again afterwards: edits held in the tables would be lost, so they must be saved
// or dropped first. False, after saying so on `parent`, while they stand in the way. `what` names
// the change ("changing the variations").
bool readyForDocumentEdit(AircraftDocument& document, QWidget* parent, const QString& what);

} // namespace rivetbench::app
