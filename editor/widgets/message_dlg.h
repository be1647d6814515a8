#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace rivetbench::widgets {

enum class MsgDlgType { Warning, Error, Information, Confirmation };

// MessageDlgCtr: a modal message box centred on form, captioned by its type ("Warning", "Error",
// "Information", "Confirm"), staying on top; returns the button pressed. Text uses "\r\n" or "\n".
// Details, when given, sit behind the box's "Show Details..." button. The text wraps, long paths at
// their separators, and the box grows to show all of it; past the screen's height it scrolls.
QMessageBox::StandardButton MessageDlgCtr(QWidget* form, const QString& text, MsgDlgType type,
                                          QMessageBox::StandardButtons buttons, int helpContext = 0,
                                          const QString& details = {});

// The same box with buttons named for what they do (say "Reload" and "Keep" on Yes and No); returns
// the standard button behind the one pressed. Esc answers Cancel when the box has it.
QMessageBox::StandardButton
MessageDlgCtr(QWidget* form, const QString& text, MsgDlgType type,
              const QList<QPair<QMessageBox::StandardButton, QString>>& namedButtons,
              const QString& details = {});

// The question asked before leaving drops unsaved work: Save, Don't Save, Cancel (also Esc), with
// Save the default. Returns QMessageBox::Save, Discard or Cancel.
QMessageBox::StandardButton askSaveDontSaveCancel(QWidget* form, const QString& text,
                                                  const QString& details = {});

// Tests answer message boxes through this instead of a modal loop. When set, MessageDlgCtr calls
// it with the box (built and placed, not shown) and returns its answer.
using MessageDlgResponder = std::function<QMessageBox::StandardButton(QMessageBox& box)>;
void setMessageDlgResponder(MessageDlgResponder responder);

} // namespace rivetbench::widgets
