#include "Corvalin/Position/TrackBoxRemoval.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/TrackKinds.h"

namespace kvx {

CTrackBoxRemoval::CTrackBoxRemoval(CPosition &box)
{
    const int kind = box.GetKind();
    const bool recordBox = kind >= CPosition::pkCoManaged && kind <= CPosition::pkSubordinate;
    if (recordBox && !(box.Flags() & CPosition::pfClone))
        m_operation.emplace(&box, track_kind::tkBoxRemoved);
    m_step.emplace(&box, track_kind::tkBoxRemoved);
}

CTrackBoxRemoval::~CTrackBoxRemoval()
{
    m_step.reset();
    m_operation.reset();
}

} // namespace kvx
