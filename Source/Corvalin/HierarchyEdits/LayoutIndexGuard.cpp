#include "Corvalin/HierarchyEdits/LayoutIndexGuard.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Tracking/ReplayFlagGuard.h"
#include "Corvalin/Tracking/TrackScopes.h"

#include <optional>

namespace kvx {

CLayoutIndexGuard::CLayoutIndexGuard(CPosition *box, int options)
    : m_box(box)
    , m_options(options)
{
    if (!box || !(box->Flags() & CPosition::pfMultiRecord) || box->MultiRecordGroup() < 0)
        return;
    m_remembered = box->MultiRecordGroup();
    write(-1);
}

CLayoutIndexGuard::~CLayoutIndexGuard()
{
    if (m_remembered >= 0 && m_box && !m_box->IsDeleted())
        write(m_remembered);
}

void CLayoutIndexGuard::write(std::int32_t value)
{
    std::optional<CTrackSuspendGuard> untracked;
    if (m_options & loUntracked)
        untracked.emplace(m_box.Get());
    std::optional<CReplayFlagGuard> outsideReplay;
    if (m_options & loOutsideReplay)
        outsideReplay.emplace(m_box.Get());
    m_box->SetFieldValue(CPositionFields::tagMultiRecordGroup, &value, 0);
}

} // namespace kvx
