// The chart model's changes of persons: a new person with its first values, the values and
// links a panel changed, one field's value, the values of one person copied into another's
// (converted to the target's fields) and the person a box's record names. Each runs as one
// step of the string table's name, or as part of the caller's step.

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Panovex/Profile/XFieldVal.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Model/ZTValueConversion.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

#include <optional>

namespace kvx {

namespace {

namespace mst = nmModelStepText;

constexpr int kModelPersonsRelayoutHint = 6;
/// The flag of a field definition whose values are links.
constexpr std::int32_t kModelPersonsLinkFlag = 0x8;

/// The value object `person` holds for `fieldId` (a stand-in for a field it keeps nothing
/// of yet); null for a field that is no person field.
XChFieldVal *ModelPersonsValueOf(XChPerson *person, int fieldId, XPtr<XObj> &held)
{
    held.Release();
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    if (!own || fieldId < 0 || !own->GetFieldValue(fieldId, &held) || !held)
        return nullptr;
    return dynamic_cast<XChFieldVal *>(held.Get());
}

bool ModelPersonsIsLinkField(XChFieldVal *value)
{
    XPtr<XChFieldDef> definition;
    CDataUnknown *data = value && value->GetFieldDef(&definition) && definition
                             ? definition->AsDataUnknown()
                             : nullptr;
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
    return data && data->GetProp(&style, false) && (style.m_members & CFieldDefStyle::mLink) &&
           (style.m_flags & kModelPersonsLinkFlag) != 0;
}

QString ModelPersonsLinkOf(XChFieldVal *value)
{
    XPropAuto<CFieldValStyleProp> style(CFieldValStyle::mLink);
    if (!value || !value->GetStyle(style) || !(style.m_members & CFieldValStyle::mLink) ||
        style.m_link.GetKind() != xvText)
        return {};
    return style.m_link.GetText();
}

QString ModelPersonsTextOf(XChFieldVal *value)
{
    XVariant held;
    CDataUnknown *data = value ? value->AsDataUnknown() : nullptr;
    if (!data || !data->GetValue(held) || held.GetKind() != xvText)
        return {};
    return held.GetText();
}

} // namespace

bool CZTModel::NewPerson(XPtr<XChPerson> *out, XChScenario *container,
                         const CXFieldValVector *values)
{
    XChProject *project = StepProject();
    if (!project || !out || !IsChangeable(container))
        return false;
    CZTTransaction step(this, clientString(mst::kNewPerson));
    if (container->CreatePerson(out) < 0 || !*out || IsFailureCode(project->GetResult())) {
        step.Cancel();
        out->Release();
        return false;
    }
    if (values && !ChangePersonFields(out->Get(), *values)) {
        step.Cancel();
        out->Release();
        return false;
    }
    if (IsFailureCode(step.End())) {
        out->Release(); // the person went with the rolled back step
        return false;
    }
    return true;
}

bool CZTModel::ChangePersonFields(XChPerson *person, const CXFieldValVector &values)
{
    XChProject *project = StepProject();
    if (!project || !IsChangeable(person))
        return false;
    // The step opens with the first changed value: a vector without one leaves no entry.
    std::optional<CZTTransaction> step;
    for (std::size_t index = 0; index < values.getCount(); ++index) {
        const CXFieldVal *value = values.getAt(index);
        // Only a changed value or link is written (a value's display mark is no change).
        if (!value || !(value->getDirty() & (CXFieldVal::dirtyValue | CXFieldVal::dirtyLink)) ||
            !value->getFieldDef())
            continue;
        if (!step)
            step.emplace(this, clientString(mst::kChangePerson));
        XPtr<XObj> held;
        XChFieldVal *target = ModelPersonsValueOf(person, int(value->getFieldDef()->GetId()), held);
        if (!target)
            continue;
        if (value->getDirty() & CXFieldVal::dirtyValue)
            ChangeContents(value->getValue(), target, kModelPersonsRelayoutHint, nullptr);
        if (value->getDirty() & CXFieldVal::dirtyLink) {
            XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
            link.m_link.SetText(value->getLink());
            ApplyObject(target, &link, 0, nullptr);
        }
        if (IsFailureCode(project->GetResult()))
            break; // the project refuses what would follow; the step goes back whole
    }
    return !step || !IsFailureCode(step->End());
}

bool CZTModel::ChangePerson(XChPerson *person, int fieldId, const XVariant &value)
{
    XChProject *project = StepProject();
    if (!project || !IsChangeable(person))
        return false;
    XPtr<XObj> held;
    XChFieldVal *target = ModelPersonsValueOf(person, fieldId, held);
    if (!target)
        return false;
    // A link field whose value and link are both empty takes the new text as its link too.
    const bool fillLink = ModelPersonsIsLinkField(target) && ModelPersonsTextOf(target).isEmpty() &&
                          ModelPersonsLinkOf(target).isEmpty();
    CZTTransaction step(this, clientString(mst::kChangePerson));
    if (!ChangeContents(value, target, kModelPersonsRelayoutHint, nullptr)) {
        step.Cancel();
        return false;
    }
    if (fillLink && value.GetKind() == xvText) {
        XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
        link.m_link.SetText(value.GetText());
        if (!ApplyObject(target, &link, 0, nullptr)) {
            step.Cancel();
            return false;
        }
    }
    return !IsFailureCode(step.End());
}

bool CZTModel::CopyRecordFieldValues(XChPerson *target, XChPerson *source,
                                     const CFieldAssigner &assigner)
{
    XChProject *project = StepProject();
    CDataUnknown *sourceData = source ? source->AsDataUnknown() : nullptr;
    CPerson *sourcePerson = sourceData ? sourceData->AsPerson() : nullptr;
    if (!project || !sourcePerson || !IsChangeable(target))
        return false;
    XPtr<XIterator> sourceValues;
    sourcePerson->GetFieldValues(&sourceValues);
    // One step for the whole copy: a value that cannot be written takes the others back.
    CZTTransaction step(this, clientString(mst::kChangeContents));
    XPtr<XObj> element;
    while (sourceValues && sourceValues->Next(element)) {
        auto *from = dynamic_cast<XChFieldVal *>(element.Get());
        if (!from)
            continue;
        XPtr<XObj> held;
        XChFieldVal *to =
            ModelPersonsValueOf(target, assigner.SrcToDst(from->GetFieldDefId()), held);
        if (!to)
            continue;
        XVariant value;
        if (CDataUnknown *data = from->AsDataUnknown())
            data->GetValue(value);
        const XVariant converted =
            CZTValueConversion::ForTarget(value, from, to->GetType(), to->GetValueKind());
        if (!ChangeContents(converted, to, kModelPersonsRelayoutHint, nullptr)) {
            step.Cancel();
            return false;
        }
    }
    return !IsFailureCode(step.End());
}

bool CZTModel::SetPositionPerson(XChPerson *person, XChPosition *position)
{
    CPosition *box = CPosition::Of(position);
    CRecord *record = box ? box->Record() : nullptr;
    if (!record || (person && !IsChangeable(person)))
        return false;
    XVariant value;
    if (person)
        value.SetObject(person);
    return ChangeContents(value, static_cast<XObj *>(record), kModelPersonsRelayoutHint, nullptr);
}

} // namespace kvx
