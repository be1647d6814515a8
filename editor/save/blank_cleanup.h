#pragma once

#include "editor/config/profile_document.h"

namespace rivetbench::save {

// Deletes the keys whose value reads as empty, in every section of the file, known or not.
void RemoveBlankKeys(config::ProfileDocument& doc);
// Erases every section left with nothing but blank lines.
void RemoveBlankSections(config::ProfileDocument& doc);
// Both passes, once each: a second run changes nothing. Neither pass changes what any other key or
// section reads: see ProfileDocument::removeBlankKeys.
void RemoveBlanks(config::ProfileDocument& doc);

} // namespace rivetbench::save
