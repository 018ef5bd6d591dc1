#include "Corvalin/Annotations/RepSummary.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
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

int CRepSummary::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagFont:
    case tagTextFormat:
        if (m_text.Take(*this, tag, data))
            reportChange();
        return 0;
    case tagFieldDef:
        readFieldDef(data);
        return 0;
    case tagLink:
        applyLink(static_cast<CDataUnknown *>(const_cast<void *>(data)), count);
        return 0;
    default:
        if (CDataHolded::ExchAttr(tag, data, count) != 0)
            reportChange();
        return 0;
    }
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
    for (const auto &fieldDef : m_fieldDefs)
        action.OnReference(static_cast<XObject *>(fieldDef.Get()));
    m_text.Announce(action);
    CDataHolded::WriteHeader(action);
}

void CRepSummary::WriteOwnFields(XAction &action)
{
    for (const auto &fieldDef : m_fieldDefs) {
        const std::int32_t id = fieldDef->GetId();
        action.OnField(tagFieldDef, &id, 0);
    }
    m_text.Write(action);
    CDataHolded::WriteOwnFields(action);
}

void CRepSummary::RemapRefs(XRecache &mapper)
{
    m_text.Remap(mapper);
}

} // namespace kvx
