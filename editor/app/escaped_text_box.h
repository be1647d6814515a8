#pragma once

#include "editor/widgets/focus_text_edit.h"

namespace rivetbench::app {

// The description and performance boxes. The file keeps these values on one line with the
// simulator's escapes; the box shows what they stand for (line breaks, tabs, semicolons) and the
// panel writes them back (config/escaped_text.h). Enter starts a new line; Tab moves the focus.
class EscapedTextBox : public widgets::FocusTextEdit {
    Q_OBJECT
  public:
    explicit EscapedTextBox(QWidget* parent = nullptr);
    // Pasted or dropped text with its line breaks as the box holds them: one '\n' each.
    static QString plainLineBreaks(QString text);

  protected:
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace rivetbench::app
