#pragma once
// A menu command shown as one choice of several: its action is checkable in an exclusive
// action group, whose radio mark the menu draws for a checked item in place of the check mark.

class QAction;

namespace kvx {

/// Checks or unchecks the command's action and makes it a radio choice: checkable, in an
/// exclusive group (its own group when it had none). A null action is ignored.
void SetRadioCmdUI(QAction *action, bool check);

} // namespace kvx
