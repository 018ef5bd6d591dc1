#include "Corvalin/Annotations/RepGroupItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Annotations/RepTextRows.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XRecache.h"

namespace kvx {

namespace rep_group_item {
constexpr int groupItemPropIds[] = {xpRepGroupStyle, xpTextStyle};
constexpr std::int32_t groupTextHeight = -8;
constexpr std::int32_t groupTextWeight = 700;
constexpr int widthChangeMask = 32;
using SummaryMap = std::map<int, XPtr<CRepSummary>>;
using SummaryIterator = CMapIterator<int, XPtr<CRepSummary>, SummaryMap>;
} // namespace rep_group_item

namespace {
const TClassCreator<CRepGroupItem> g_repGroupItemCreator(ciRepGroupItem, "CRepGroupItem");
}

CRepGroupItem::CRepGroupItem(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CRepGroupItem::~CRepGroupItem() = default;

int CRepGroupItem::GetClassId()
{
    return ciRepGroupItem;
}

int CRepGroupItem::GetPropIds(const int **ids)
{
    *ids = rep_group_item::groupItemPropIds;
    return 2;
}

void CRepGroupItem::GetDisplayName(XVariant &out)
{
    repitem::DisplayNameOf(this, !NameText().isEmpty(), out);
}

CRepSummary *CRepGroupItem::GetSummary(int type) const
{
    auto found = m_summaries.find(type);
    return found == m_summaries.end() ? nullptr : found->second.Get();
}

CRepSummary *CRepGroupItem::AddSummary(int type)
{
    if (CRepSummary *existing = GetSummary(type))
        return existing;
    auto *factory = GetDataFactory();
    if (!factory)
        return nullptr;
    CDoingScope step(ProjectOf(this));
    XPtr<CDataUnknown> made = factory->CreateObject(this, ciRepSummary, type, nullptr);
    auto *summary = ExactCast<CRepSummary>(made.Get());
    return summary && summary->GetType() == type ? summary : nullptr;
}

void CRepGroupItem::GetSummaries(XPtr<XIterator> *out)
{
    out->Assign(new rep_group_item::SummaryIterator(static_cast<XObject *>(this), m_summaries));
}

void CRepGroupItem::GetChildren(int, XPtr<XIterator> *out)
{
    GetSummaries(out);
}

bool CRepGroupItem::FindChild(int, int id, XPtr<XObj> *out)
{
    CRepSummary *summary = GetSummary(id);
    if (out)
        out->Assign(summary ? static_cast<XObject *>(summary) : nullptr);
    return summary != nullptr;
}

bool CRepGroupItem::AcceptChild(CDataUnknown *child)
{
    repitem::ReportChange(this, 4);
    auto *summary = ExactCast<CRepSummary>(child);
    if (!summary)
        return false;
    // Replacing the entry would leave the summary held so far attached to a level that no
    // longer lists it: it could never be written, found or deleted again.
    if (m_summaries.count(summary->GetId()) != 0)
        return false;
    m_summaries.emplace(summary->GetId(), XPtr<CRepSummary>(summary));
    return true;
}

void CRepGroupItem::RemoveChild(CDataUnknown *child)
{
    repitem::ReportChange(this, 4);
    auto found = m_summaries.find(child->GetId());
    if (found == m_summaries.end() || found->second.Get() != child)
        return;
    XPtr<CRepSummary> kept = found->second;
    m_summaries.erase(found);
    CDataUnknown::Delete(child);
}

bool CRepGroupItem::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    if (property->GetPropId() == xpTextStyle)
        return m_text.Fill(property);
    if (auto *group = ExactCast<CRepGroupStyleProp>(property)) {
        group->m_members = group->m_members ? group->m_members : CRepGroupStyle::AllMembers;
        group->m_groupFlags = m_flags;
        group->m_groupType = m_type;
        group->m_groupOptions = m_options;
        group->m_groupWidth = m_width;
        group->SetApplicableMembers(CRepGroupStyle::AllMembers);
        return true;
    }
    return CDataTNamed::GetProp(property, mode);
}

void CRepGroupItem::SetProp(XProperty *property)
{
    if (!property)
        return;
    if (property->GetPropId() == xpTextStyle) {
        m_text.Apply(*this, property);
        return;
    }
    auto *group = ExactCast<CRepGroupStyleProp>(property);
    if (!group)
        return;
    const struct
    {
        std::int32_t bit;
        int tag;
        const std::int32_t *value;
    } members[] = {{CRepGroupStyle::mGroupFlags, tagFlags, &group->m_groupFlags},
                   {CRepGroupStyle::mGroupType, tagType, &group->m_groupType},
                   {CRepGroupStyle::mGroupOptions, tagOptions, &group->m_groupOptions},
                   {CRepGroupStyle::mGroupWidth, tagWidth, &group->m_groupWidth}};
    for (const auto &member : members) {
        if (group->m_members & member.bit)
            SetFieldValue(member.tag, member.value, 0);
    }
}

// The records of a report's grouping, in the order they are written: its flags, type and
// options, its text style's font and text format references, then its width (a record without
// data is 0). A change is a change of the report: of its width with the width's mask.
struct CRepGroupItemFields
{
    static const fieldtable::FieldRow<CRepGroupItem> rows[];
};

// Defined in the class's scope, which may name the item's members.
const fieldtable::FieldRow<CRepGroupItem> CRepGroupItemFields::rows[] = {
    fieldtable::recorded<&CRepGroupItem::m_flags, 0, true>(CRepGroupItem::tagFlags, 4, "flags"),
    fieldtable::recorded<&CRepGroupItem::m_type, 0, true>(CRepGroupItem::tagType, 4, "type"),
    fieldtable::recorded<&CRepGroupItem::m_options, 0, true>(CRepGroupItem::tagOptions, 4,
                                                             "options"),
    repitem::textReference<&CRepGroupItem::m_text, CRepGroupItem::tagFont>(4, "font"),
    repitem::textReference<&CRepGroupItem::m_text, CRepGroupItem::tagTextFormat>(4, "text-format"),
    fieldtable::recorded<&CRepGroupItem::m_width, 0, true>(
        CRepGroupItem::tagWidth, rep_group_item::widthChangeMask, "width"),
};

int CRepGroupItem::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CRepGroupItem>(CRepGroupItemFields::rows, *this, tag, data,
                                                       count, mask)) {
        if (mask)
            repitem::ReportChange(this, mask);
        return 0;
    }
    if (CDataTNamed::ExchAttr(tag, data, count) != 0)
        repitem::ReportChange(this, 4);
    return 0;
}

ERecordFault CRepGroupItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CRepGroupItem>(CRepGroupItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CRepGroupItem>(CRepGroupItemFields::rows, tag, data,
                                                           count);
    return CDataTNamed::CheckField(tag, data, count);
}

bool CRepGroupItem::Attach()
{
    if (!model_services::IsReplayingHistory(this)) {
        m_flags = m_type = m_options = m_width = 0;
        m_text.SetDefault(*this, rep_group_item::groupTextHeight, rep_group_item::groupTextWeight);
    }
    return CDataTNamed::Attach();
}

void CRepGroupItem::Detach()
{
    if (!model_services::IsReplayingHistory(this)) {
        repitem::MoveToEndOfReport(this, ciRepGroupItem);
        auto *factory = GetDataFactory();
        while (factory && !m_summaries.empty()) {
            XPtr<CRepSummary> first = m_summaries.begin()->second;
            factory->DeleteObject(first.Get());
            // A summary its deletion did not take out must not stop the loop.
            auto still = m_summaries.find(first->GetId());
            if (still != m_summaries.end() && still->second.Get() == first.Get())
                m_summaries.erase(still);
        }
    }
    CDataTNamed::Detach();
}

void CRepGroupItem::OnObjectDeleted(XDataUnknown *subject)
{
    auto *object = subject ? static_cast<XObj *>(subject)->AsDataUnknown() : nullptr;
    if (!object || object->GetClassId() != ciFieldDef)
        return;
    const rep_group_item::SummaryMap summaries = m_summaries;
    for (const auto &entry : summaries)
        entry.second->OnObjectDeleted(subject);
}

void CRepGroupItem::WriteHeader(XAction &action)
{
    repitem::AnnounceFieldDef(this, action);
    fieldtable::ListFieldReferences<CRepGroupItem>(CRepGroupItemFields::rows, *this, action);
    CDataTNamed::WriteHeader(action);
}

void CRepGroupItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CRepGroupItem>(CRepGroupItemFields::rows, *this, action,
                                                 fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CRepGroupItem::WriteChildren(XAction &action)
{
    for (const auto &entry : m_summaries)
        action.OnChild(static_cast<XObject *>(entry.second.Get()));
    CDataTNamed::WriteChildren(action);
}

void CRepGroupItem::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CRepGroupItem>(CRepGroupItemFields::rows, *this, mapper);
}

} // namespace kvx
