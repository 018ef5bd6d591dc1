// The project's part in keeping boxes' values in their tables: the folds at the end of a step
// and when the history is cleared live in ProjectHistory.cpp; here the fold of a value a reader
// or a copy completes.

#include "Corvalin/Position/BoxValueFolds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Project/UpdateInfo.h"

namespace kvx {

CBoxValueFolds &CProject::ValueFolds()
{
    return *m_impl->valueFolds;
}

// A box's value that a reader or a copy has filled goes into the box's table at once when no
// undo record can need the object (nothing is recorded in the step): the one completing it
// lets it go next, and the step's changes name the box instead of the value.
void CProject::foldCompletedValue(CDataUnknown &value)
{
    auto *box = dynamic_cast<CPosition *>(value.GetHolder());
    if (!box || IsRecording())
        return;
    CUpdateInfo &info = m_impl->steps.Update();
    XObj *asReported = static_cast<XDataUnknown *>(&value);
    const bool reported = info.GetObjectFlags(asReported) != 0;
    constexpr int completingHolder = 1;
    if (!box->FoldValue(value, completingHolder + (reported ? 1 : 0)) || !reported)
        return;
    info.SetObjectFlags(&value, 0);
    constexpr int boxValuesChanged = 0x2000;
    RecordObjectChange(box, boxValuesChanged);
}

} // namespace kvx
