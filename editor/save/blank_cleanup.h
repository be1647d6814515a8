#pragma once

#include "editor/config/profile_document.h"

namespace rivetbench::save {

// Deletes the keys whose value reads as empty, in every section of the file, known or not; how many.
std::size_t RemoveBlankKeys(config::ProfileDocument& doc);
// Erases every section left with nothing but blank lines; how many.
std::size_t RemoveBlankSections(config::ProfileDocument& doc);

struct BlanksRemoved {
    std::size_t keys = 0;
    std::size_t sections = 0;
};
// Both passes, once each: a second run changes nothing. Neither pass changes what any other key or
// section reads: see ProfileDocument::removeBlankKeys.
BlanksRemoved RemoveBlanks(config::ProfileDocument& doc);

} // namespace rivetbench::save
