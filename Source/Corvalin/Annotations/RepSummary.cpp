#include "Corvalin/Annotations/RepSummary.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepTextRows.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XRecache.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace rep_summary {
constexpr int summaryPropIds[] = {xpTextStyle};
constexpr std::int32_t summaryTextHeight = -10;
constexpr std::int32_t summaryTextWeight = 700;
} // namespace rep_summary

namespace {
const TClassCreator<CRepSummary> g_repSummaryCreator(ciRepSummary, "CRepSummary");
}

CRepSummary::CRepSummary(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CRepSummary::~CRepSummary() = default;

int CRepSummary::GetClassId()
{
    return ciRepSummary;
}

int CRepSummary::GetPropIds(const int **ids)
{
    *ids = rep_summary::summaryPropIds;
    return 1;
}

void CRepSummary::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--RepSummary--"));
}

bool CRepSummary::GetProp(XProperty *property, bool mode)
{
    if (property && property->GetPropId() == xpTextStyle)
        return m_text.Fill(property);
    return CDataHolded::GetProp(property, mode);
}

void CRepSummary::SetProp(XProperty *property)
{
    if (property && property->GetPropId() == xpTextStyle)
        m_text.Apply(*this, property);
}

void CRepSummary::reportChange()
{
    // A summary's change is a change of the report that holds its group item.
    CDataUnknown *group = GetHolder();
    CDataUnknown *report = group ? group->GetHolder() : nullptr;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordObjectChange(report ? report : this, 4);
}

bool CRepSummary::hasFieldDef(CDataUnknown *fieldDef) const
{
    return std::any_of(m_fieldDefs.begin(), m_fieldDefs.end(),
                       [fieldDef](const auto &entry) { return entry.Get() == fieldDef; });
}

void CRepSummary::readFieldDef(const void *data)
{
    if (!data)
        return;
    std::int32_t id;
    std::memcpy(&id, data, sizeof id);
    CDataHolder *factory = GetFactory();
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (!project || !project->FindChild(ciFieldDef, id, &found) || !found)
        return;
    CDataUnknown *fieldDef = found->AsDataUnknown();
    // A field already listed is not listed again: it would be written twice and computed twice.
    if (!fieldDef || hasFieldDef(fieldDef))
        return;
    m_fieldDefs.push_back(XPtr<CDataUnknown>(fieldDef));
    reportChange();
}

void CRepSummary::applyLink(CDataUnknown *fieldDef, int count)
{
    if (!fieldDef || fieldDef->GetClassId() != ciFieldDef)
        return;
    auto it = std::find_if(m_fieldDefs.begin(), m_fieldDefs.end(),
                           [fieldDef](const auto &entry) { return entry.Get() == fieldDef; });
    const bool listed = it != m_fieldDefs.end();
    if (count == linkRemove && listed) {
        XPtr<CDataUnknown> kept = *it;
        if (CDataFactory *factory = model_services::FactoryOf(this);
            factory && !factory->IsRecordingOff())
            factory->RecordChildChange(this, tagLink, fieldDef, linkRemove);
        m_fieldDefs.erase(it);
    } else if (count == linkAdd && !listed) {
        if (CDataFactory *factory = model_services::FactoryOf(this);
            factory && !factory->IsRecordingOff())
            factory->RecordChildChange(this, tagLink, fieldDef, linkAdd);
        m_fieldDefs.push_back(XPtr<CDataUnknown>(fieldDef));
    } else {
        return;
    }
    reportChange();
}

// The records of a summary, in the order they are written: one record per field definition it
// is computed over (the definition's id; a field already listed, or an id no field has, is not
// taken), then its text style's font and text format references. A change is a change of the
// report that holds the summary's grouping.
struct CRepSummaryFields
{
    static void writeFieldDefs(const CRepSummary &summary, int tag, XAction &action)
    {
        for (const auto &fieldDef : summary.m_fieldDefs) {
            const std::int32_t id = fieldDef->GetId();
            action.OnField(tag, &id, 0);
        }
    }
    static bool readFieldDef(CRepSummary &summary, int, const void *data, int)
    {
        summary.readFieldDef(data);
        return false;
    }
    /// The field definitions, one object for each record of the row: listed before the rows'
    /// single references.
    static void namesFieldDefs(const CRepSummary &summary, XAction &action)
    {
        for (const auto &fieldDef : summary.m_fieldDefs)
            action.OnReference(static_cast<XObject *>(fieldDef.Get()));
    }
    static constexpr fieldtable::FieldRow<CRepSummary> fieldDefsRow()
    {
        fieldtable::FieldRow<CRepSummary> row{CRepSummary::tagFieldDef, 0, nullptr,
                                              &writeFieldDefs, &readFieldDef};
        row.value = fieldtable::EFieldValue::ObjectId;
        row.xmlName = "field";
        return row;
    }

    static const fieldtable::FieldRow<CRepSummary> rows[];
};

// Defined in the class's scope, which may name the summary's members.
const fieldtable::FieldRow<CRepSummary> CRepSummaryFields::rows[] = {
    fieldDefsRow(),
    repitem::textReference<&CRepSummary::m_text, CRepSummary::tagFont>(4, "font"),
    repitem::textReference<&CRepSummary::m_text, CRepSummary::tagTextFormat>(4, "text-format"),
};

int CRepSummary::ExchAttr(int tag, const void *data, int count)
{
    if (tag == tagLink) {
        applyLink(static_cast<CDataUnknown *>(const_cast<void *>(data)), count);
        return 0;
    }
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CRepSummary>(CRepSummaryFields::rows, *this, tag, data,
                                                     count, mask)) {
        if (mask)
            reportChange();
        return 0;
    }
    if (CDataHolded::ExchAttr(tag, data, count) != 0)
        reportChange();
    return 0;
}

ERecordFault CRepSummary::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CRepSummary>(CRepSummaryFields::rows, tag))
        return fieldtable::CheckFieldRecord<CRepSummary>(CRepSummaryFields::rows, tag, data,
                                                         count);
    return CDataHolded::CheckField(tag, data, count);
}

bool CRepSummary::Attach()
{
    if (!model_services::IsReplayingHistory(this))
        m_text.SetDefault(*this, rep_summary::summaryTextHeight, rep_summary::summaryTextWeight);
    return CDataHolded::Attach();
}

void CRepSummary::Detach()
{
    // Each field leaves through its own record, so that undoing the deletion links it again.
    while (!m_fieldDefs.empty()) {
        XPtr<CDataUnknown> first = m_fieldDefs.front();
        SetFieldValue(tagLink, first.Get(), linkRemove);
        if (!m_fieldDefs.empty() && m_fieldDefs.front().Get() == first.Get())
            m_fieldDefs.erase(m_fieldDefs.begin());
    }
    CDataHolded::Detach();
}

void CRepSummary::OnObjectDeleted(XDataUnknown *subject)
{
    auto *object = subject ? static_cast<XObj *>(subject)->AsDataUnknown() : nullptr;
    if (object && object->GetClassId() == ciFieldDef)
        SetFieldValue(tagLink, object, linkRemove);
}

void CRepSummary::WriteHeader(XAction &action)
{
    CRepSummaryFields::namesFieldDefs(*this, action);
    fieldtable::ListFieldReferences<CRepSummary>(CRepSummaryFields::rows, *this, action);
    CDataHolded::WriteHeader(action);
}

void CRepSummary::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CRepSummary>(CRepSummaryFields::rows, *this, action,
                                               fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

void CRepSummary::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CRepSummary>(CRepSummaryFields::rows, *this, mapper);
}

} // namespace kvx
