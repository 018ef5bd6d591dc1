#include "Corvalin/Designs/DesignMap.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DrawingDefaults.h"
#include "Corvalin/Designs/FieldCtgDefaults.h"
#include "Corvalin/Designs/SubChartDesign.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/UseGuard.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

class CDesignMap::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciDesignMap, sizeof(CDesignMap), "CDesignMap")
    {}
    /// The project's drawing and field-category defaults and a chart's sub-chart design are
    /// maps of their own classes, which fill themselves when they are set up new; every other
    /// map is plain.
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        const bool projectHeld = holder && holder->GetClassId() == ciProject;
        if (projectHeld && id == ciDrawing)
            return Deliver(new CDrawingDefaults(holder), out);
        if (projectHeld && id == ciProject)
            return Deliver(new CFieldCtgDefaults(holder), out);
        if (holder && holder->GetClassId() == ciChart && id == ciSubChart)
            return Deliver(new CSubChartDesign(holder), out);
        return Deliver(new CDesignMap(holder, id), out);
    }
};

namespace design_map_impl {
CDesignMap::Creator g_designMapCreator;
constexpr int nameRefusedCode = -4;
/// What an object held by the project tells it when it leaves.
constexpr int leavingTag = -20;
} // namespace design_map_impl

CDesignMap::CDesignMap(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{
    // No position tree holds a design map, so the step's walk for groups of peers never meets
    // one, whatever its layout options say.
    XChPosition::CountPeerGroupCandidates(-1);
}

CDesignMap::~CDesignMap()
{
    XChPosition::CountPeerGroupCandidates(1);
}

int CDesignMap::GetClassId()
{
    return ciDesignMap;
}

bool CDesignMap::FindList(int key, XPtr<CDesignList> *out) const
{
    CDesignList *found = m_lists.At(key);
    if (!found) {
        if (out)
            out->Release();
        return false;
    }
    if (out)
        *out = XPtr<CDesignList>(found);
    return true;
}

CDataUnknown *CDesignMap::DefaultReference(int drawingType, EXProperty kind, int index) const
{
    if (index < 0 || index >= CDesignItem::refCount)
        return nullptr;
    XPtr<CDesignList> list;
    XPtr<CDesignItem> item;
    if (!FindList(drawingType, &list) || !list || !list->FindItem(kind, &item) || !item)
        return nullptr;
    XObj *held = item->HeldRef(index);
    return held ? held->AsDataUnknown() : nullptr;
}

XPtr<CDesignList> CDesignMap::EnsureList(int key)
{
    XPtr<CDesignList> list;
    if (FindList(key, &list))
        return list;
    if (IsDeleted())
        return {};
    XPtr<CDesignList> made(new CDesignList(this, key));
    if (!made || !made->Attach())
        return {};
    return made;
}

bool CDesignMap::FindEntry(int key, XPtr<XChDesignEntry> *out)
{
    XPtr<CDesignList> list;
    const bool found = FindList(key, &list);
    if (out)
        *out = XPtr<XChDesignEntry>(list.Get());
    return found;
}

bool CDesignMap::GetValue(XVariant &out)
{
    out = XVariant();
    return false;
}

void CDesignMap::SetValue(const XVariant & /*value*/)
{
    ReportStatus(design_map_impl::nameRefusedCode);
}

void CDesignMap::GetChildren(int /*classId*/, XPtr<XIterator> *out)
{
    m_lists.GetIterator(static_cast<XObj *>(static_cast<XObject *>(this)), out);
}

bool CDesignMap::FindChild(int /*classId*/, int id, XPtr<XObj> *out)
{
    return m_lists.Find(id, out);
}

bool CDesignMap::AcceptChild(CDataUnknown *child)
{
    CDesignList *list = child ? child->AsDesignList() : nullptr;
    if (!list)
        return false;
    XPtr<CDesignList> held;
    if (FindList(list->GetId(), &held))
        return held.Get() == list;
    return m_lists.Add(list);
}

void CDesignMap::RemoveChild(CDataUnknown *child)
{
    m_lists.Remove(child ? child->AsDesignList() : nullptr);
}

void CDesignMap::Detach()
{
    if (!model_services::IsReplayingHistory(this)) {
        // The project drops its reference to a design of its own that leaves.
        if (CDataUnknown *holder = GetHolder(); holder && holder->GetClassId() == ciProject) {
            CDataUnknown *leaving[2] = {this, nullptr};
            holder->ExchAttr(design_map_impl::leavingTag, leaving, GetClassId());
        }
        auto *factory = GetDataFactory();
        while (!m_lists.IsEmpty()) {
            CDesignList *first = m_lists.First();
            const std::size_t before = m_lists.Size();
            if (factory)
                factory->DeleteObject(first);
            else
                Delete(first);
            if (m_lists.Size() == before)
                break; // the list would not leave; no endless loop over it
        }
    }
    // Recorded after the children left, so that undo brings the holder back before them.
    CDataUseGuard pin;
    pin.Pin(this, true);
    CDataTNamed::Detach();
    pin.Unpin();
}

bool CDesignMap::Attach()
{
    CDataUseGuard pin(this);
    const bool attached = CDataTNamed::Attach();
    pin.UnpinNoted();
    return attached;
}

bool CDesignMap::HasName()
{
    return false;
}

void CDesignMap::GetDisplayName(XVariant &out)
{
    out.SetText(unnamedText);
}

void CDesignMap::WriteChildren(XAction &action)
{
    for (const auto &entry : m_lists)
        action.OnChild(static_cast<XObj *>(static_cast<XObject *>(entry.second.Get())));
}

} // namespace kvx
