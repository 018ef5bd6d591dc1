// The project's work at the end of its outermost step beyond the commit: the change tracking
// and the finished picture downloads.

#include "Corvalin/Model/TrackingLog.h"
#include "Corvalin/Project/Project.h"

namespace kvx {

bool CProject::IsTrackingOn()
{
    XTrackingLog *log = trackingLog();
    return log && log->IsActive();
}

void CProject::OnDownloadsCompleted()
{
    // Applying a finished download needs the picture sources of the project's format cache;
    // until they take it over, the finished downloads stay pending in the sink.
}

} // namespace kvx
