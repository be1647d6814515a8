#pragma once

#include "editor/save/document_save.h"

#include <QString>
#include <functional>
#include <string>

namespace rivetbench::app {

class TfrmMain;

// Whole-file edits made from the window (the variation buttons, the fixes of the Problems page)
// read aircraft.cfg again afterwards: edits held in the tables would be lost, so they must be saved
// or dropped first. False, after saying so, while they stand in the way. `what` names the change
// ("changing the variations").
bool readyForDocumentEdit(TfrmMain& main, const QString& what);

// Works the edit out on aircraft.cfg as it is, asks `question` (built after the plan, so it can say
// what the edit found) with the diff behind "Show Details...", and writes it as Save does.
save::CommandResult writeDocumentEdit(TfrmMain& main, const save::DocumentEdit& edit,
                                      const std::function<std::string()>& question, save::FileStore& files);

// The same, then the write becomes a step of the window's history named `what` (Undo puts the file
// back), and the file is read again. True when the file was written.
bool saveDocumentEditFromWindow(TfrmMain& main, const QString& what, const save::DocumentEdit& edit,
                                const std::function<std::string()>& question);

} // namespace rivetbench::app
