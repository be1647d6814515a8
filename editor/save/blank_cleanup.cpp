#include "editor/save/blank_cleanup.h"

namespace rivetbench::save {

void RemoveBlankKeys(config::ProfileDocument& doc) {
    doc.removeBlankKeys();
}

void RemoveBlankSections(config::ProfileDocument& doc) {
    doc.eraseBlankSections();
}

void RemoveBlanks(config::ProfileDocument& doc) {
    // Keys first, as removing them leaves sections blank; erasing sections frees no key to go (it
    // never changes which section of a name is read), so a second save changes nothing.
    doc.removeBlankKeys();
    doc.eraseBlankSections();
}

} // namespace rivetbench::save
