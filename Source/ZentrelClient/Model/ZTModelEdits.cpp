// The chart model as the document's edit session: each user action a transaction named after
// it, those kept out of the undo history written under the project's undo lock. Of these, a
// change of the user's (EZTEditKeeping::OutsideHistory) is told to the observers and marks the
// model modified; what the views write as they show the chart (AsItWas) does neither.

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UndoLocker.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

void CZTModel::BeginEdit(EZTEditAction action, void *origin)
{
    const EZTEditKeeping keeping = CZTEditActions::Keeping(action);
    BeginTransaction(CZTEditActions::Name(action), origin, 0, true);
    SEditLevel level;
    if (keeping != EZTEditKeeping::UndoStep && StepProject())
        level.unrecorded =
            std::make_unique<CUndoLocker>(ProjectOf(static_cast<XObj *>(m_pProject)), 1);
    if (keeping == EZTEditKeeping::OutsideHistory && StepProject()) {
        // Recorded nothing, yet a change of the document's.
        m_bAnnounceStep = true;
        m_bMarkStepModified = true;
    }
    m_editLevels.push_back(std::move(level));
}

int CZTModel::EndEdit(int hint)
{
    if (m_editLevels.empty())
        return kNoTransactionCode;
    SEditLevel level = std::move(m_editLevels.back());
    m_editLevels.pop_back();
    // An inner level records again before the step goes on; the outermost keeps its lock
    // through the close, so that the step's own closing work stays out of the history too.
    if (XChProject *project = StepProject(); project && project->GetStepDepth() > 1)
        level.unrecorded.reset();
    return EndTransaction(hint, false, false);
}

void CZTModel::CancelEdit()
{
    if (m_editLevels.empty())
        return;
    SEditLevel level = std::move(m_editLevels.back());
    m_editLevels.pop_back();
    CancelTransaction();
}

} // namespace kvx
