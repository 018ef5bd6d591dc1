#include "Widgora/PropInfo/FillEffectsRunner.h"

namespace kvx {
namespace {

FnRunFillEffects &runner()
{
    static FnRunFillEffects run = nullptr;
    return run;
}

} // namespace

void SetFillEffectsRunner(FnRunFillEffects run)
{
    runner() = run;
}

int RunFillEffectsSheet(CBackground &value, QWidget *parent, int showFlags, bool alignToBox)
{
    const FnRunFillEffects run = runner();
    return run ? run(value, parent, showFlags, alignToBox) : 0;
}

} // namespace kvx
