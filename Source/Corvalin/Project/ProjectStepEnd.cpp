// The project's work at the end of its outermost step beyond the commit: the change tracking
// and the finished picture downloads.

#include "Corvalin/Cache/DownloadNotices.h"
#include "Corvalin/Model/TrackingLog.h"
#include "Corvalin/Project/Actions/DownloadedPictures.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"

#include <set>
#include <vector>

namespace kvx {

bool CProject::IsTrackingOn()
{
    XTrackingLog *log = trackingLog();
    return log && log->IsActive();
}

bool CProject::MergeIntoLastDoing(CDataUnknown *object, int tag, std::int32_t status, double value,
                                  double auxiliary)
{
    if (!object || IsRecordingOff() || m_impl->steps.History().IsReplaying())
        return true;
    // Once the step has ended (its classification holds the depth, no doing is current) the
    // values belong to the committed step like any value computed after it.
    if (m_impl->steps.History().GetStepDepth() > 0 &&
        !m_impl->steps.Mode().Has(EProjectMode::Classifying)) {
        // Inside a step only a recording doing keeps it (not temporary work).
        if (CDoing *doing = m_impl->steps.Recorder())
            doing->RecordComputed(object, tag, status, value, auxiliary);
    } else if (!m_impl->steps.History().UndoList().empty()) {
        // Values computed once a step has ended belong to that step.
        m_impl->steps.History().UndoList().front()->RememberComputed(object, tag, status, value,
                                                                     auxiliary);
    }
    return true;
}

void CProject::OnDownloadsCompleted()
{
    // The download thread only queues what finished; the pictures take their new state here,
    // on the thread that owns the project, so that drawing sees it from this step on.
    const std::vector<zt::IZtImage *> applied = Downloads().ApplyFinished();
    const std::set<zt::IZtImage *> arrived(applied.begin(), applied.end());
    CDownloadedPictures(*this, arrived).Announce();
}

} // namespace kvx
