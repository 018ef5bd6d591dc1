#include "Corvalin/Tracking/DeleteItemPostStep.h"

#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UndoLocker.h"
#include "Corvalin/Tracking/DoingCollector.h"
#include "Corvalin/Tracking/PostUndoAction.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Tracking/Undoer.h"

#include <algorithm>
#include <optional>

namespace kvx {

CDeleteItemPostStep::EResult CDeleteItemPostStep::Run()
{
    m_written = 0;
    if (track_kind::ChangeOf(m_item.GetFlags()) != track_kind::tkDelete)
        return EResult::NotADeletion;
    CTrackItem::CDoingCollector collector;
    m_item.EnumDoings(&collector);
    if ((m_item.GetFlags() & track_kind::tkBoxes) && collector.doings.size() <= 1)
        return EResult::NotNeeded;
    // Captured when it began to wait for its partner, and no partner's doings joined since.
    if (std::all_of(collector.doings.begin(), collector.doings.end(),
                    [](const CTrackDoing *doing) { return !doing->Information().isEmpty(); }))
        return EResult::NotNeeded;
    std::vector<XPtr<CTrackDoing>> doings(collector.doings.begin(), collector.doings.end());
    // The undo and the redo that follows put the model back as it was: nothing of them goes
    // into the history, only the information the capture writes. Nor into the step's update:
    // the deletion reported its objects as they went, and the redo would list each again.
    std::optional<CProjectModeGuard> muted;
    if (CProjectServices *project = ProjectOf(&m_item))
        muted.emplace(project->Steps().Mode(), EProjectMode::Muted);
    CUndoLocker lock(ProjectOf(&m_item), 1);
    CPostUndoAction capture(&lock);
    const CUndoerSave undoer(false, nullptr, &capture);
    const CUndoerSave redoer(true, nullptr, nullptr);
    CTrackSuspendGuard untracked(&m_item);
    CTrackReplayGuard replaying(CTracking::Of(&m_item));
    for (auto doing = doings.rbegin(); doing != doings.rend(); ++doing)
        undoer.Apply(**doing);
    for (const XPtr<CTrackDoing> &doing : doings)
        redoer.Apply(*doing);
    m_written = capture.Written();
    return EResult::Captured;
}

} // namespace kvx
