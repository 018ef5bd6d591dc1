#include "Corvalin/Tracking/TrackItem.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace {
const TClassCreator<CTrackItem> g_trackItemCreator(ciTrackItem, "CTrackItem");
}

CTrackItem::CTrackItem(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{
    // The change is dated when it is made; reading a file replaces the date.
    if (CDataHolder *factory = GetFactory())
        m_time = factory->CurrentDate();
}

CTrackItem::~CTrackItem() = default;

int CTrackItem::GetClassId()
{
    return ciTrackItem;
}

void CTrackItem::AddDoing(CTrackDoing *doing)
{
    if (!doing)
        return;
    const int id = doing->GetId();
    const auto at = std::find_if(m_doings.begin(), m_doings.end(),
                                 [id](CTrackDoing *listed) { return listed->GetId() > id; });
    m_doings.insert(at, doing);
}

void CTrackItem::RemoveDoing(CTrackDoing *doing)
{
    std::erase(m_doings, doing);
}

int CTrackItem::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagFlags: {
        if (!data)
            return 0;
        std::uint16_t value = 0;
        std::memcpy(&value, data, sizeof value);
        if (value == m_flags)
            return 0;
        if (CDataFactory *factory = model_services::FactoryOf(this))
            factory->RecordChange(this, tag, &m_flags, &value, 0, 0);
        m_flags = value;
        return 0;
    }
    case tagUser:
        if (!data)
            return 0;
        m_user = count > 0 ? QString::fromUtf16(static_cast<const char16_t *>(data), count)
                           : QString::fromUtf16(static_cast<const char16_t *>(data));
        return 0;
    case tagTime:
        if (data)
            std::memcpy(&m_time, data, sizeof m_time);
        return 0;
    default:
        return CDataHolded::ExchAttr(tag, data, count);
    }
}

bool CTrackItem::Attach()
{
    CTrackSuspendGuard untracked(this);
    return CDataHolded::Attach();
}

void CTrackItem::Detach()
{
    CTrackSuspendGuard untracked(this);
    if (!model_services::IsReplayingHistory(this)) {
        if (CDataUnknown *holder = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            holder->SetFieldValue(CTracking::tagPlaceBefore, pair, ciTrackItem);
        }
        CDataFactory *factory = model_services::FactoryOf(this);
        while (factory && !m_doings.empty()) {
            XPtr<CTrackDoing> last(m_doings.back());
            factory->DeleteObject(last.Get());
            // A doing that did not leave must not hold the loop.
            if (!m_doings.empty() && m_doings.back() == last.Get())
                m_doings.pop_back();
        }
    }
    CDataHolded::Detach();
}

bool CTrackItem::AcceptChild(CDataUnknown *)
{
    return false;
}

void CTrackItem::RemoveChild(CDataUnknown *)
{}

bool CTrackItem::HasName()
{
    return false;
}

void CTrackItem::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--TrackItem--"));
}

void CTrackItem::Finalize()
{
    m_doings.clear();
    CDataHolded::Finalize();
}

void CTrackItem::WriteOwnFields(XAction &action)
{
    action.OnField(tagFlags, &m_flags, 1);
    action.OnField(tagTime, &m_time, 1);
    action.OnField(tagUser, m_user.utf16(), static_cast<int>(m_user.size()));
}

} // namespace kvx
