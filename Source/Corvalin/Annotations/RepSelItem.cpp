#include "Corvalin/Annotations/RepSelItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Annotations/RepTextRows.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XRecache.h"

namespace kvx {

namespace rep_sel_item {
constexpr int selItemPropIds[] = {xpRepGroupStyle, xpTextStyle};
constexpr std::int32_t selTextHeight = -8;
constexpr std::int32_t selTextWeight = 400;
/// The change mask of a column's width: the layout changes, not the content.
constexpr int widthChangeMask = 32;
} // namespace rep_sel_item

namespace {
const TClassCreator<CRepSelItem> g_repSelItemCreator(ciRepSelItem, "CRepSelItem");
}

CRepSelItem::CRepSelItem(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CRepSelItem::~CRepSelItem() = default;

int CRepSelItem::GetClassId()
{
    return ciRepSelItem;
}

int CRepSelItem::GetPropIds(const int **ids)
{
    *ids = rep_sel_item::selItemPropIds;
    return 2;
}

void CRepSelItem::GetDisplayName(XVariant &out)
{
    repitem::DisplayNameOf(this, !NameText().isEmpty(), out);
}

bool CRepSelItem::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    if (property->GetPropId() == xpTextStyle)
        return m_text.Fill(property);
    if (auto *group = ExactCast<CRepGroupStyleProp>(property)) {
        const std::int32_t asked = group->m_members ? group->m_members : CRepGroupStyle::AllMembers;
        group->m_members = asked & CRepGroupStyle::mGroupWidth;
        if (group->m_members)
            group->m_groupWidth = m_width;
        group->SetApplicableMembers(CRepGroupStyle::mGroupWidth);
        return true;
    }
    return CDataTNamed::GetProp(property, mode);
}

void CRepSelItem::SetProp(XProperty *property)
{
    if (!property)
        return;
    if (property->GetPropId() == xpTextStyle) {
        m_text.Apply(*this, property);
    } else if (auto *group = ExactCast<CRepGroupStyleProp>(property)) {
        if (group->m_members & CRepGroupStyle::mGroupWidth)
            SetFieldValue(tagWidth, &group->m_groupWidth, 0);
    }
}

// The records of a report column, in the order they are written: its text style's font and text
// format references, then its width (a record without data is 0). A change is a change of the
// report: of its width with the width's mask.
struct CRepSelItemFields
{
    static const fieldtable::FieldRow<CRepSelItem> rows[];
};

// Defined in the class's scope, which may name the item's members.
const fieldtable::FieldRow<CRepSelItem> CRepSelItemFields::rows[] = {
    repitem::textReference<&CRepSelItem::m_text, CRepSelItem::tagFont>(4, "font"),
    repitem::textReference<&CRepSelItem::m_text, CRepSelItem::tagTextFormat>(4, "text-format"),
    fieldtable::recorded<&CRepSelItem::m_width, 0, true>(CRepSelItem::tagWidth,
                                                         rep_sel_item::widthChangeMask, "width"),
};

int CRepSelItem::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CRepSelItem>(CRepSelItemFields::rows, *this, tag, data,
                                                     count, mask)) {
        if (mask)
            repitem::ReportChange(this, mask);
        return 0;
    }
    if (CDataTNamed::ExchAttr(tag, data, count) != 0)
        repitem::ReportChange(this, 4);
    return 0;
}

ERecordFault CRepSelItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CRepSelItem>(CRepSelItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CRepSelItem>(CRepSelItemFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

bool CRepSelItem::Attach()
{
    if (!model_services::IsReplayingHistory(this)) {
        m_width = 0;
        m_text.SetDefault(*this, rep_sel_item::selTextHeight, rep_sel_item::selTextWeight);
    }
    return CDataTNamed::Attach();
}

void CRepSelItem::Detach()
{
    repitem::MoveToEndOfReport(this, ciRepSelItem);
    CDataTNamed::Detach();
}

void CRepSelItem::WriteHeader(XAction &action)
{
    repitem::AnnounceFieldDef(this, action);
    fieldtable::ListFieldReferences<CRepSelItem>(CRepSelItemFields::rows, *this, action);
    CDataTNamed::WriteHeader(action);
}

void CRepSelItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CRepSelItem>(CRepSelItemFields::rows, *this, action,
                                               fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CRepSelItem::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CRepSelItem>(CRepSelItemFields::rows, *this, mapper);
}

} // namespace kvx
