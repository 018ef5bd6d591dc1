#include "Corvalin/Clampings/ClampingItem.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingMatters.h"
#include "Corvalin/Clampings/ClampingWalk.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

namespace clamping_item_impl {

constexpr int lineStyleKind = 2;
constexpr int rulesChangedMask = 0x2000000;
constexpr int looksChangedMask = 0x2000;
constexpr int itemChangedMask = 4;

void tellChart(CDataFactory &factory, CDataUnknown *chart)
{
    factory.RecordObjectChange(chart, rulesChangedMask);
    factory.RecordObjectChange(chart, looksChangedMask);
}

} // namespace clamping_item_impl

namespace {
const TClassCreator<CClampingItem> g_clampingItemCreator(ciClampingItem, "CClampingItem");
} // namespace

CClampingItem::CClampingItem(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CClampingItem::~CClampingItem() = default;

void CClampingItem::Finalize()
{
    m_expGroup.Release();
    m_design.Release();
    CDataHolded::Finalize();
}

int CClampingItem::GetClassId()
{
    return ciClampingItem;
}

CDataFactory *CClampingItem::factory() const
{
    return GetDataFactory();
}

CDataUnknown *CClampingItem::Clamping() const
{
    CDataUnknown *holder = GetHolder();
    return holder && holder->GetClassId() == ciClamping ? holder : nullptr;
}

bool CClampingItem::GetBoxDesign(XPtr<XChBoxDesign> *out)
{
    CBoxDesign *design = m_design ? m_design->AsBoxDesign() : nullptr;
    if (out)
        *out = XPtr<XChBoxDesign>(design);
    return design != nullptr;
}

int CClampingItem::GetPropIds(CDataUnknown *list, std::vector<int> &out)
{
    EnsureMatter();
    out = m_matter && list ? m_matter->GetPropIds(list->GetId()) : std::vector<int>{};
    return static_cast<int>(out.size());
}

void CClampingItem::chooseMatter()
{
    m_matter = ChooseItemMatter(*this);
}

void CClampingItem::EnsureMatter()
{
    if (!m_matter)
        chooseMatter();
}

CDesignItem *CClampingItem::lineItem() const
{
    CBoxDesign *design = m_design ? m_design->AsBoxDesign() : nullptr;
    XPtr<CDesignList> list;
    XPtr<CDesignItem> item;
    if (!design || !design->CDesignMap::FindList(CDesignList::defaultListId, &list) || !list ||
        !list->FindItem(clamping_item_impl::lineStyleKind, &item))
        return nullptr;
    return item.Get();
}

void CClampingItem::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    XObj *child = nullptr;
    if ((classId == ciDesignList || classId == ciBoxDesign) && m_design &&
        m_design->GetClassId() == classId)
        child = static_cast<XDataUnknown *>(m_design.Get());
    else if (classId == ciRefGroup && m_expGroup)
        child = static_cast<XDataUnknown *>(m_expGroup.Get());
    if (child)
        out->Assign(new CFakeIterator(child));
    else
        out->Release();
}

bool CClampingItem::FindChild(int classId, int, XPtr<XObj> *out)
{
    CDataUnknown *child = nullptr;
    if (classId == ciDesignList || classId == ciBoxDesign)
        child = m_design.Get();
    else if (classId == ciRefGroup)
        child = m_expGroup.Get();
    if (out)
        *out = XPtr<XObj>(child ? static_cast<XDataUnknown *>(child) : nullptr);
    return child != nullptr;
}

bool CClampingItem::GetValue(XVariant &out)
{
    out.SetInt(m_flags);
    return true;
}

void CClampingItem::SetValue(const XVariant &value)
{
    if (value.GetKind() == xvBool) {
        const std::uint8_t flags = value.GetBool() ? (m_flags | onFlag) : (m_flags & ~onFlag);
        SetFieldValue(tagFlags, &flags, 0);
    } else if (value.GetKind() == xvInt) {
        const auto flags = static_cast<std::uint8_t>(value.GetInt());
        SetFieldValue(tagFlags, &flags, 0);
    } else if (m_expGroup) {
        m_expGroup->SetValue(value); // renames the criteria
    }
}

bool CClampingItem::HasName()
{
    return true;
}

void CClampingItem::GetDisplayName(XVariant &out)
{
    if (m_expGroup)
        m_expGroup->GetDisplayName(out);
    else
        out.SetText(QString());
}

void CClampingItem::tellChartsOfFlags()
{
    CDataFactory *recorder = factory();
    CDataUnknown *clamping = Clamping();
    CDataUnknown *holder = clamping ? clamping->GetHolder() : nullptr;
    if (!recorder || !holder)
        return;
    if (holder->GetClassId() == ciChart) {
        clamping_item_impl::tellChart(*recorder, holder);
    } else if (holder->GetClassId() == ciProject) {
        clamping_walk::ForEachChart(holder, [recorder](CDataUnknown *chart) {
            clamping_item_impl::tellChart(*recorder, chart);
        });
    }
}

int CClampingItem::setFlags(std::uint8_t flags)
{
    if (flags == m_flags)
        return 0;
    if (CDataFactory *recorder = factory())
        recorder->RecordChange(this, tagFlags, &m_flags, &flags, 0, 0);
    m_flags = flags;
    tellChartsOfFlags();
    return 0;
}

// The records of a clamping item, in the order they are written: the flag byte; while the
// design has its line look, the look's presence mask and its three format references, which
// the item hands to the line look when they are read; and the mark that puts the item at the
// end of its set (no data), which the holder runs.
struct CClampingItemFields
{
    static void writeFlags(const CClampingItem &item, int tag, XAction &action)
    {
        action.OnField(tag, &item.m_flags, 0);
    }
    static bool readFlags(CClampingItem &item, int, const void *data, int)
    {
        if (data)
            item.setFlags(*static_cast<const std::uint8_t *>(data));
        return false;
    }
    static void writeLineMask(const CClampingItem &item, int tag, XAction &action)
    {
        if (CDesignItem *line = item.lineItem()) {
            const std::int32_t mask = line->HeldMembers();
            action.OnField(tag, &mask, 0);
        }
    }
    template <int Index> static void writeLineRef(const CClampingItem &item, int tag,
                                                  XAction &action)
    {
        if (CDesignItem *line = item.lineItem()) {
            CDataUnknown *format = dynamic_cast<CDataUnknown *>(line->HeldRef(Index));
            const std::int32_t id = format ? format->GetId() : -1;
            action.OnField(tag, &id, 0);
        }
    }
    static bool toLine(CClampingItem &item, int tag, const void *data, int count)
    {
        if (CDesignItem *line = item.lineItem())
            line->SetFieldValue(tag, data, count);
        return false;
    }
    static void writeMoveLast(const CClampingItem &, int tag, XAction &action)
    {
        action.OnField(tag, nullptr, 0);
    }
    static bool readMoveLast(CClampingItem &item, int, const void *, int)
    {
        if (CDataUnknown *holder = item.GetHolder()) {
            CDataUnknown *pair[2] = {&item, nullptr};
            holder->SetFieldValue(CClamping::tagPlaceBefore, pair, ciClampingItem);
        }
        return false;
    }
    static_assert(CClampingItem::tagLineRef1 == CDesignItem::refTags[0] &&
                      CClampingItem::tagLineRef2 == CDesignItem::refTags[1] &&
                      CClampingItem::tagLineRef3 == CDesignItem::refTags[2],
                  "the line look's references keep the design item's tags");
    static constexpr fieldtable::FieldRow<CClampingItem> rows[] = {
        {CClampingItem::tagFlags, 0, nullptr, &writeFlags, &readFlags,
         fieldtable::EFieldValue::Scalar, 0, "flags"},
        {CClampingItem::tagLineMask, 0, nullptr, &writeLineMask, &toLine,
         fieldtable::EFieldValue::Scalar, 0, "line-members"},
        {CClampingItem::tagLineRef1, 0, nullptr, &writeLineRef<0>, &toLine,
         fieldtable::EFieldValue::ObjectId, 0, "line-format-1"},
        {CClampingItem::tagLineRef2, 0, nullptr, &writeLineRef<1>, &toLine,
         fieldtable::EFieldValue::ObjectId, 0, "line-format-2"},
        {CClampingItem::tagLineRef3, 0, nullptr, &writeLineRef<2>, &toLine,
         fieldtable::EFieldValue::ObjectId, 0, "line-format-3"},
        {CClampingItem::tagMoveLast, 0, nullptr, &writeMoveLast, &readMoveLast,
         fieldtable::EFieldValue::Codec, 0, "move-last"},
    };
};

int CClampingItem::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    if (fieldtable::ExchangeFieldRecord<CClampingItem>(CClampingItemFields::rows, *this, tag,
                                                       data, count, changed))
        return 0;
    const int mask = CDataHolded::ExchAttr(tag, data, count);
    if (mask)
        if (CDataUnknown *holder = GetHolder())
            model_services::NoteChange(holder, clamping_item_impl::itemChangedMask);
    return 0;
}

ERecordFault CClampingItem::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CClampingItem>(CClampingItemFields::rows, tag, data,
                                                       count);
}

bool CClampingItem::Attach()
{
    XPtr<CDataUnknown> keep(this);
    CDataFactory *recorder = factory();
    const bool restoring =
        !recorder || model_services::IsReplayingHistory(this) || recorder->IsReadingRecords();
    if (!restoring) {
        XPtr<CDataUnknown> group;
        if (CDataHolder::CreateByClass(this, ciRefGroup, GetId(), &group) && group)
            recorder->InsertObject(group.Get());
        chooseMatter();
        m_matter->Init();
    }
    CDataUseGuard pin(this);
    const bool attached = CDataHolded::Attach();
    pin.UnpinNoted();
    return attached;
}

void CClampingItem::Detach()
{
    XPtr<CDataUnknown> keep(this);
    CDataFactory *recorder = factory();
    if (recorder && !model_services::IsReplayingHistory(this)) {
        if (CDataUnknown *clamping = Clamping()) {
            CDataUnknown *pair[2] = {this, nullptr};
            clamping->SetFieldValue(CClamping::tagPlaceBefore, pair, ciClampingItem);
        }
        if (m_design) {
            XPtr<CDataUnknown> design = m_design;
            recorder->DeleteObject(design.Get());
        }
        if (m_expGroup) {
            XPtr<CDataUnknown> group(static_cast<CDataUnknown *>(m_expGroup.Get()));
            recorder->DeleteObject(group.Get());
        }
    }
    CDataUseGuard pin;
    pin.Pin(this, true);
    CDataHolded::Detach();
    pin.Unpin();
}

bool CClampingItem::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    switch (child->GetClassId()) {
    case ciDesignList:
    case ciBoxDesign:
        m_design = XPtr<CDataUnknown>(child);
        return true;
    case ciRefGroup:
        if (auto *group = ExactCast<CRefGroup>(child)) {
            m_expGroup = XPtr<CRefGroup>(group);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void CClampingItem::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> leaving(child);
    const int classId = child->GetClassId();
    if ((classId == ciDesignList || classId == ciBoxDesign) && m_design.Get() == child)
        m_design.Release();
    else if (classId == ciRefGroup && static_cast<CDataUnknown *>(m_expGroup.Get()) == child)
        m_expGroup.Release();
    else
        return;
    if (!child->IsDeleted())
        Delete(child);
}

void CClampingItem::OnObjectCreated(XDataUnknown *subject)
{
    if (m_expGroup)
        m_expGroup->OnObjectCreated(subject);
    if (m_design)
        m_design->OnObjectCreated(subject);
    EnsureMatter();
    if (m_matter && !model_services::IsReplayingHistory(this))
        m_matter->OnObjectAdded(subject);
}

void CClampingItem::OnObjectDeleted(XDataUnknown *subject)
{
    if (m_design)
        m_design->OnObjectDeleted(subject);
}

void CClampingItem::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    if (m_design)
        m_design->OnFieldTypeChanged(fieldDef, oldType);
    EnsureMatter();
    if (m_matter && !model_services::IsReplayingHistory(this))
        m_matter->OnFieldTypeChanged(fieldDef);
}

void CClampingItem::WriteHeader(XAction &action)
{
    // The line look prepares itself for writing as it would in its own list.
    if (CDesignItem *line = lineItem())
        line->WriteHeader(action);
}

void CClampingItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CClampingItem>(CClampingItemFields::rows, *this, action,
                                                 fieldtable::WrittenVersion(action));
}

void CClampingItem::WriteChildren(XAction &action)
{
    if (m_expGroup)
        action.OnChild(static_cast<XDataUnknown *>(m_expGroup.Get()));
    // The design is written whole, its line look included: the item's own line records come
    // before the design when they are read back and find no line look to feed then.
    if (m_design)
        action.OnChild(static_cast<XDataUnknown *>(m_design.Get()));
}

} // namespace kvx
