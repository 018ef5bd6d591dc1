#include "Corvalin/Tracking/PostUndoAction.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/UndoLocker.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackInformation.h"
#include "Corvalin/Tracking/TrackKinds.h"

#include <algorithm>

namespace kvx {

bool CSoulEnumerator::Visit(CDataUnknown **slot, int property, std::uint32_t operation, int role)
{
    if (slot && *slot && property == lcDeleted && operation == drkLife && role == 1 &&
        m_named.insert(*slot).second)
        souls.push_back(*slot);
    return true;
}

namespace post_undo_action_impl {

/// Writes a deletion's information and keeps the objects it names, recorded.
class CWriteInformation final : public CUndoLocker::ISomeException
{
public:
    CWriteInformation(CTrackDoing &doing, const QByteArray &information,
                      const std::vector<CDataUnknown *> &objects)
        : m_doing(doing)
        , m_information(information)
        , m_objects(objects)
    {}
    void Run() override
    {
        m_doing.SetFieldValue(CTrackDoing::tagInformation, m_information.constData(),
                              static_cast<int>(m_information.size()));
        m_doing.SetReferencedObjects(m_objects);
    }

private:
    CTrackDoing &m_doing;
    const QByteArray &m_information;
    const std::vector<CDataUnknown *> &m_objects;
};

} // namespace post_undo_action_impl

void CPostUndoAction::Run(CTrackDoing &doing)
{
    if (!m_lock || track_kind::ChangeOf(doing.GetKind()) != track_kind::tkDelete)
        return;
    track_information::CollectFn collect = track_information::Collector();
    CDoing *step = doing.Step();
    if (!collect || !step)
        return;
    CSoulEnumerator enumerator;
    CDoing::EnumObjects(step, enumerator);
    // The records are walked newest first: the information lists the objects in the order the
    // step deleted them, holders before what they held.
    std::reverse(enumerator.souls.begin(), enumerator.souls.end());
    std::vector<CDataUnknown *> restored;
    for (CDataUnknown *soul : enumerator.souls) {
        if (!soul->IsDeleted())
            restored.push_back(soul);
    }
    if (restored.empty())
        return;
    const QByteArray information = collect(restored);
    if (information.isEmpty())
        return;
    post_undo_action_impl::CWriteInformation write(doing, information, restored);
    m_lock->RunException(write);
    ++m_written;
}

} // namespace kvx
