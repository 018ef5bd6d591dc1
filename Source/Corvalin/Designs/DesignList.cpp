#include "Corvalin/Designs/DesignList.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignListKinds.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <algorithm>

namespace kvx {

namespace design_list_impl {

// Copies and readers make lists by their class like every other child.
const TClassCreator<CDesignList> g_designListCreator(ciDesignList, "CDesignList");

constexpr std::int32_t versionAllItems = fileVersion7;
constexpr std::int32_t versionSixItems = fileVersion6;
constexpr int firstKindAfterSix = 54;
constexpr int firstKindAfterFive = 44;
constexpr int textFieldType = 0x101;
constexpr int pictureFieldType = 5;

int holderClassOf(CDataUnknown *object)
{
    CDataUnknown *holder = object ? object->GetHolder() : nullptr;
    return holder ? holder->GetClassId() : 0;
}

/// Lists of rules, and of box designs that a rule or the project holds, hold easy designs.
bool holdsEasyDesigns(CDataUnknown *holder)
{
    if (!holder)
        return false;
    const int holderClass = holder->GetClassId();
    if (holderClass == ciClampingItem)
        return true;
    if (holderClass != ciBoxDesign)
        return false;
    const int outer = holderClassOf(holder);
    return outer == ciClampingItem || outer == ciProject;
}

/// The first kind a file of that version does not know.
int kindLimitFor(std::int32_t version)
{
    if (version >= versionAllItems)
        return INT32_MAX;
    return version >= versionSixItems ? firstKindAfterSix : firstKindAfterFive;
}

} // namespace design_list_impl

CDesignList::CDesignList(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
    , m_itemClass(design_list_impl::holdsEasyDesigns(holder) ? int(ciEasyDesign)
                                                             : int(ciDesignItem))
{
    if (m_itemClass == ciEasyDesign) {
        if (CProjectServices *project = ProjectOf(this))
            m_keyNumber = project->Notices().NextKeyNumber();
    }
}

CDesignList::~CDesignList() = default;

int CDesignList::GetClassId()
{
    return ciDesignList;
}

std::int64_t CDesignList::GetKey64()
{
    return m_keyNumber == -1 ? -1 : annot::KeyOf(projectKeyFamily, m_keyNumber);
}

void CDesignList::SetKeyNumber(int number)
{
    if (m_itemClass == ciEasyDesign)
        StoreKeyNumber(number, &m_keyNumber);
}

bool CDesignList::FindItem(int kind, XPtr<CDesignItem> *out) const
{
    CDesignItem *found = m_items.At(kind);
    if (!found) {
        if (out)
            out->Release();
        return false;
    }
    if (out)
        *out = XPtr<CDesignItem>(found);
    return true;
}

XPtr<CDataUnknown> CDesignList::EnsureItemOf(EXProperty kind)
{
    XPtr<CDesignItem> made = EnsureItem(kind);
    return XPtr<CDataUnknown>(static_cast<CDataUnknown *>(made.Get()));
}

XPtr<CDesignItem> CDesignList::EnsureItem(EXProperty kind)
{
    XPtr<CDesignItem> item;
    if (FindItem(kind, &item))
        return item;
    XPtr<CDesignItem> made = NewUnattachedItem(kind);
    if (!made || !made->Attach())
        return {};
    const std::int32_t kindValue = kind;
    made->SetFieldValue(CDesignItem::kindTag, &kindValue, 0);
    if (made->HeldKind() != kind) {
        Delete(made.Get());
        return {};
    }
    return made;
}

XPtr<CDesignItem> CDesignList::NewUnattachedItem(EXProperty kind)
{
    if (IsDeleted() || FindItem(kind, nullptr))
        return {};
    // Lists of rules hold easy designs, which only their class's creator makes.
    XPtr<CDataUnknown> created;
    if (m_itemClass == ciDesignItem)
        created.Assign(new CDesignItem(this, kind));
    else
        CDataHolder::CreateByClass(this, m_itemClass, kind, &created);
    return XPtr<CDesignItem>(created ? created->AsDesignItem() : nullptr);
}

std::vector<int> CDesignList::AllowedKinds()
{
    bool inProfile = false;
    for (CDataUnknown *above = GetHolder(); above; above = above->GetHolder()) {
        const int aboveClass = above->GetClassId();
        if (aboveClass == ciClampingItem) {
            // A rule says what its lists may hold, by where its rule set sits.
            std::vector<int> ruled;
            if (auto *rule = dynamic_cast<IDesignListKinds *>(above))
                rule->GetPropIds(this, ruled);
            return ruled;
        }
        inProfile = inProfile || aboveClass == ciProfile;
    }
    if (GetId() == defaultListId) {
        if (inProfile)
            return {xpProfileStyle, xpBoxStyle, xpTextStyle, xpBoxShadow};
        return {xpBranchLayout, xpSpacingStyle, xpLineStyle, xpLineShadow,    xpPosLayout,
                xpL6PosStyle,   xpBoxStyle,     xpBoxShadow, xpLineLabelStyle};
    }
    int fieldType = design_list_impl::textFieldType;
    XPtr<XObj> found;
    if (CDataUnknown *project = GetFactory();
        project && project->FindChild(ciFieldDef, GetId(), &found) && found) {
        if (XChFieldDef *fieldDef = found->AsFieldDef())
            fieldType = fieldDef->FieldType();
    }
    if ((fieldType & 0xFF) == design_list_impl::pictureFieldType)
        return {xpFieldValStyle, xpImageStyle, xpPictureShadow};
    return {xpFieldValStyle, xpTextStyle, xpTextShadow};
}

bool CDesignList::SetItem(XPtr<CDesignItem> *out, EXProperty kind, std::int32_t members)
{
    XPtr<CDesignItem> local;
    XPtr<CDesignItem> &item = out ? *out : local;
    item.Release();
    CDoingScope step(ProjectOf(this));
    if (!FindItem(kind, &item)) {
        const std::vector<int> allowed = AllowedKinds();
        if (std::find(allowed.begin(), allowed.end(), int(kind)) == allowed.end())
            return false;
        item = EnsureItem(kind);
        if (!item)
            return false;
    }
    XPtr<CDesignItemStyleProp> head(new CDesignItemStyleProp());
    head->m_propKind = kind;
    head->m_memberMask = members;
    head->SetMembers(CDesignItemStyle::AllMembers);
    item->SetProp(head.Get());
    return true;
}

bool CDesignList::FindProp(EXProperty kind, XPtr<CDataUnknown> *out)
{
    XPtr<CDesignItem> item;
    const bool found = FindItem(kind, &item);
    if (out)
        *out = XPtr<CDataUnknown>(item.Get());
    return found;
}

void CDesignList::EnumProps(bool /*mode*/, IXPropSink *sink, IXPropSelector *selector,
                            IXPropFilter *filter)
{
    // A copy: the parties may change the list while it is walked.
    std::vector<XPtr<CDesignItem>> items;
    for (const auto &entry : m_items)
        items.push_back(entry.second);
    for (const XPtr<CDesignItem> &item : items) {
        const EXProperty id = item ? item->HeldKind() : static_cast<EXProperty>(-1);
        const XProperty *held = item ? item->HeldProp() : nullptr;
        if (!held || (selector && !selector->hasPropId(id)))
            continue;
        if (filter && filter->SkipProp(id, static_cast<XObj *>(static_cast<XObject *>(this))))
            continue;
        XPtr<XProperty> copy;
        if (held->Duplicate(&copy) && copy)
            HandOnProp(id, copy.Get(), sink, selector, filter);
    }
}

void CDesignList::GetChildren(int /*classId*/, XPtr<XIterator> *out)
{
    m_items.GetIterator(static_cast<XObj *>(static_cast<XObject *>(this)), out);
}

bool CDesignList::FindChild(int /*classId*/, int id, XPtr<XObj> *out)
{
    return m_items.Find(id, out);
}

bool CDesignList::AcceptChild(CDataUnknown *child)
{
    CDesignItem *item = child ? child->AsDesignItem() : nullptr;
    if (!item)
        return false;
    XPtr<CDesignItem> held;
    if (FindItem(item->GetId(), &held))
        return held.Get() == item;
    return m_items.Add(item);
}

void CDesignList::RemoveChild(CDataUnknown *child)
{
    m_items.Remove(child ? child->AsDesignItem() : nullptr);
}

void CDesignList::Detach()
{
    if (!model_services::IsReplayingHistory(this)) {
        auto *factory = GetDataFactory();
        while (!m_items.IsEmpty()) {
            CDesignItem *first = m_items.First();
            const std::size_t before = m_items.Size();
            if (factory)
                factory->DeleteObject(first);
            else
                Delete(first);
            if (m_items.Size() == before)
                break; // the item would not leave; no endless loop over it
        }
    }
    // Recorded after the children left, so that undo brings the holder back before them.
    CDataUseGuard pin;
    pin.Pin(this, true);
    CDataTNamed::Detach();
    pin.Unpin();
}

bool CDesignList::Attach()
{
    CDataUseGuard pin(this);
    const bool attached = CDataTNamed::Attach();
    pin.UnpinNoted();
    return attached;
}

void CDesignList::WriteChildren(XAction &action)
{
    const int limit = design_list_impl::kindLimitFor(annot::TargetVersion(action));
    for (const auto &[kind, item] : m_items) {
        if (kind < limit)
            action.OnChild(static_cast<XObj *>(static_cast<XObject *>(item.Get())));
    }
}

} // namespace kvx
