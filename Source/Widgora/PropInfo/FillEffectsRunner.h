#pragma once
// The road to "Fill Effects" for the pieces that lie below the sheet (the catalogue's fill
// row, the colour pickers): the sheet registers its modal run when the library loads; they
// run it through RunFillEffectsSheet. Without a registered run nothing is shown and the
// answer is 0 (the value untouched).

class QWidget;

namespace kvx {

class CBackground;

using FnRunFillEffects = int (*)(CBackground &value, QWidget *parent, int showFlags,
                                 bool alignToBox);

/// Registers the sheet's run (null takes it away).
void SetFillEffectsRunner(FnRunFillEffects run);
/// Runs the sheet over `value`: 1 and the edited value after OK, else 0 and `value` untouched.
int RunFillEffectsSheet(CBackground &value, QWidget *parent, int showFlags, bool alignToBox);

} // namespace kvx
