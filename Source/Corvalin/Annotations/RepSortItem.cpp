#include "Corvalin/Annotations/RepSortItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace {
const TClassCreator<CRepSortItem> g_repSortItemCreator(ciRepSortItem, "CRepSortItem");
}

CRepSortItem::CRepSortItem(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CRepSortItem::~CRepSortItem() = default;

int CRepSortItem::GetClassId()
{
    return ciRepSortItem;
}

bool CRepSortItem::IsDescending()
{
    XVariant value;
    GetValue(value);
    return value.GetKind() == xvBool && value.GetBool();
}

bool CRepSortItem::GetValue(XVariant &out)
{
    out.SetBool(m_descending != 0);
    return true;
}

void CRepSortItem::SetValue(const XVariant &value)
{
    bool descending = false;
    switch (value.GetKind()) {
    case xvInt:
        descending = value.GetInt() != 0;
        break;
    case xvBool:
        descending = value.GetBool();
        break;
    case xvEmpty:
        break;
    default:
        ReportStatus(wrongValueError);
        break;
    }
    const std::uint8_t flag = descending ? 1 : 0;
    SetFieldValue(tagDescending, &flag, 1);
}

void CRepSortItem::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--RepSortItem--"));
}

// The record of a sort item: whether it sorts descending, one byte (a record without data is
// ascending). A change is a change of the report.
struct CRepSortItemFields
{
    static const fieldtable::FieldRow<CRepSortItem> rows[];
};

// Defined in the class's scope, which may name the item's members.
const fieldtable::FieldRow<CRepSortItem> CRepSortItemFields::rows[] = {
    fieldtable::recorded<&CRepSortItem::m_descending, 1, true>(CRepSortItem::tagDescending, 4,
                                                               "descending"),
};

int CRepSortItem::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CRepSortItem>(CRepSortItemFields::rows, *this, tag, data,
                                                      count, mask)) {
        if (mask)
            repitem::ReportChange(this, mask);
        return 0;
    }
    if (CDataHolded::ExchAttr(tag, data, count) != 0)
        repitem::ReportChange(this, 4);
    return 0;
}

ERecordFault CRepSortItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CRepSortItem>(CRepSortItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CRepSortItem>(CRepSortItemFields::rows, tag, data,
                                                          count);
    return CDataHolded::CheckField(tag, data, count);
}

bool CRepSortItem::Attach()
{
    if (!model_services::IsReplayingHistory(this))
        m_descending = 0;
    return CDataHolded::Attach();
}

void CRepSortItem::Detach()
{
    repitem::MoveToEndOfReport(this, ciRepSortItem);
    CDataHolded::Detach();
}

void CRepSortItem::WriteHeader(XAction &action)
{
    repitem::AnnounceFieldDef(this, action);
    fieldtable::ListFieldReferences<CRepSortItem>(CRepSortItemFields::rows, *this, action);
    CDataHolded::WriteHeader(action);
}

void CRepSortItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CRepSortItem>(CRepSortItemFields::rows, *this, action,
                                                fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

} // namespace kvx
