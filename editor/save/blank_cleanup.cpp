#include "editor/save/blank_cleanup.h"

namespace rivetbench::save {

std::size_t RemoveBlankKeys(config::ProfileDocument& doc) {
    return doc.removeBlankKeys();
}

std::size_t RemoveBlankSections(config::ProfileDocument& doc) {
    return doc.eraseBlankSections();
}

BlanksRemoved RemoveBlanks(config::ProfileDocument& doc) {
    // Keys first, as removing them leaves sections blank; erasing sections frees no key to go (it
    // never changes which section of a name is read), so a second save changes nothing.
    BlanksRemoved removed;
    removed.keys = doc.removeBlankKeys();
    removed.sections = doc.eraseBlankSections();
    return removed;
}

} // namespace rivetbench::save
