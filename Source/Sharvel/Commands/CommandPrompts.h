#pragma once
// The status-bar prompt of a command: the sentence the status bar shows while the pointer
// rests on the command's menu item or button. Commands whose prompt says more than their
// caption have a text of their own here ("Align selected objects on the left" for a button
// that reads "Align"); every other command's prompt is its text in the command table, without
// its mnemonic and its "...".

#include <QtCore/QString>

namespace kvx::nmZTUI::Commands {

/// The prompt of `id`, in the user interface's language; empty for an id without a text.
QString CommandPrompt(unsigned id);

} // namespace kvx::nmZTUI::Commands
