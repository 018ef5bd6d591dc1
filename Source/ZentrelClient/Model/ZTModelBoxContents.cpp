// The chart model's paste of one box's contents or look onto boxes of this chart (the Copy
// Contents and Copy Format clipboard of the select tool): the source box lies in a chart read
// from the clipboard; its fields are paired with this chart's by the field assigner (the same
// definitions pair by themselves, so that a copy within one chart never asks), and everything
// runs as one undoable step that a refusal or a Cancel takes back whole.

#include "Corvalin/Copy/PositionPropertyCopy.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/AutoObj.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "Widgora/FieldMapping/MapFieldDlg.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Model/ZTValueConversion.h"
#include "ZentrelClient/Texts/PasteTexts.h"

namespace kvx {

namespace {

constexpr int kBoxContentsRelayoutHint = 6;
/// Field kinds (XChFieldDef::GetKind): a person's field, a formula.
constexpr int kBoxContentsPersonKind = 1;
constexpr int kBoxContentsFormulaKind = 3;

bool boxContentsIsEmpty(const XVariant &value)
{
    return value.IsEmpty() || (value.GetKind() == xvText && value.GetText().isEmpty());
}

/// The same definition in both projects: the same id, field type and (case aside) name.
bool boxContentsSameDefinition(XChFieldDef *dst, XChFieldDef *src)
{
    return dst && src &&
           (dst == src || (dst->GetId() == src->GetId() && dst->FieldType() == src->FieldType() &&
                           dst->FieldType() >= 1 &&
                           CMapFieldDlg::NameOf(dst).compare(CMapFieldDlg::NameOf(src),
                                                             Qt::CaseInsensitive) == 0));
}

/// The project of the box `source` whose values or look go onto `targets`: null when the
/// source is no box, there is no target, the chart takes no change or a target is not a live
/// box of the model's project.
XProject *boxPasteSource(const CZTModel &model, XChPosition *source,
                         const std::vector<XChPosition *> &targets)
{
    XProject *project =
        CPosition::Of(source) ? XGetProject(static_cast<XObj *>(source)) : nullptr;
    if (!project || targets.empty() || !CChartEditStep::Editable(model))
        return nullptr;
    for (XChPosition *target : targets)
        if (!CPosition::Of(target) || !CChartEditStep::Owns(model, target))
            return nullptr;
    return project;
}

/// Pairs the fields of `assigner`: by themselves when every source field is a field of the
/// destination; otherwise automatically, "Map Fields" asked through `window` for the fields
/// left over. False when the user cancelled the mapping or nothing pairs.
bool boxContentsAssign(CFieldAssigner &assigner, QWidget *window)
{
    bool same = true;
    for (XChFieldDef *src : assigner.SrcFields()) {
        XChFieldDef *dst = nullptr;
        XProject *project = assigner.DstProject();
        XPtr<XChFieldDef> held;
        if (project && project->GetFieldDef(src->GetId(), &dst))
            held.Attach(dst);
        if (!boxContentsSameDefinition(dst, src)) {
            same = false;
            break;
        }
    }
    if (same) {
        for (XChFieldDef *src : assigner.SrcFields()) {
            XChFieldDef *dst = nullptr;
            XPtr<XChFieldDef> held;
            if (assigner.DstProject()->GetFieldDef(src->GetId(), &dst))
                held.Attach(dst);
            if (dst && !assigner.IsDstExcluded(dst))
                assigner.SetAssign(dst, src);
        }
        return assigner.GetAssignedCount() > 0;
    }
    return assigner.Assign(window, nullptr, 0, false,
                           CFieldAssigner::afMatch |
                               (window ? long(CFieldAssigner::afShowDialog) : 0L)) > 0;
}

/// What the copy of the values asked the user: nothing yet, replace every value, or fill only
/// the empty ones.
enum class EBoxContentsReplace { NotAsked, All, EmptyOnly };

/// The values `sourceOf` gives for the assigner's source fields written into the boxes
/// `targets`, each converted to the target's type, with its own look when both carry one. An
/// empty value never erases one and a formula is never written; when a target already holds
/// a value the user is asked once (through `window`'s prompter) whether to replace every
/// value or fill only the empty ones. A vacant box gets a person of its own for a person
/// field's value. False (the caller takes the step back) when the user cancelled or a change
/// failed; `written` tells whether anything was written.
template <class SourceOf>
bool boxContentsWrite(CZTModel &model, const CFieldAssigner &assigner, SourceOf &&sourceOf,
                      const std::vector<XChPosition *> &targets, QWidget *window, bool &written)
{
    EBoxContentsReplace replace = EBoxContentsReplace::NotAsked;
    written = false;
    for (XChFieldDef *srcDef : assigner.SrcFields()) {
        XChFieldDef *dstDef = assigner.ToDst(srcDef);
        CFieldVal *sourceValue = sourceOf(srcDef);
        if (!dstDef || !sourceValue)
            continue;
        XVariant value;
        sourceValue->GetValue(value);
        // An empty value never erases one; a formula is never written.
        if (boxContentsIsEmpty(value) || dstDef->GetKind() == kBoxContentsFormulaKind)
            continue;
        for (XChPosition *target : targets) {
            CFieldVal *to = box_field_value::ValueOf(target, dstDef);
            XVariant current;
            if (to)
                to->GetValue(current);
            if (replace == EBoxContentsReplace::NotAsked && !boxContentsIsEmpty(current)) {
                const int answer = zt::platform::prompter().Message(
                    window, pasteText(nmPasteText::kReplaceFields), QString(),
                    zt::platform::MB_YESNOCANCEL, zt::platform::MB_ICONQUESTION);
                if (answer == zt::platform::IDCANCEL)
                    return false;
                replace = answer == zt::platform::IDYES ? EBoxContentsReplace::All
                                                        : EBoxContentsReplace::EmptyOnly;
            }
            if (replace == EBoxContentsReplace::EmptyOnly && !boxContentsIsEmpty(current))
                continue;
            if (!to && dstDef->GetKind() == kBoxContentsPersonKind) {
                // A vacant box gets a person of its own for the value.
                CRecord *record = CPosition::Of(target)->Record();
                XPtr<XChScenario> scenario;
                XPtr<XChPerson> person;
                if (!record || !record->GetScenario(&scenario) || !scenario ||
                    !model.NewPerson(&person, scenario.Get(), nullptr) ||
                    !model.SetPositionPerson(person.Get(), target))
                    return false;
                to = box_field_value::ValueOf(target, dstDef);
            }
            if (!to)
                continue;
            const XVariant converted = CZTValueConversion::ForTarget(
                value, sourceValue, to->GetType(), to->GetValueKind());
            if (!model.ChangeContents(converted,
                                      static_cast<XObj *>(static_cast<XDataUnknown *>(to)),
                                      kBoxContentsRelayoutHint, nullptr))
                return false;
            written = true;
            CFieldValStyle own(CFieldValStyle::AllMembers);
            XPropAuto<CFieldValStyleProp> style(CFieldValStyle::AllMembers);
            if (sourceValue->GetStyle(style) && style.m_members != 0 && to->GetStyle(own) &&
                !model.ApplyObject(static_cast<XObj *>(static_cast<XDataUnknown *>(to)), &style,
                                   kBoxContentsRelayoutHint, nullptr))
                return false;
        }
    }
    return true;
}

} // namespace

bool CZTModel::PasteBoxContents(XChPosition *source, const std::vector<XChPosition *> &targets,
                                QWidget *window)
{
    XProject *sourceProject = boxPasteSource(*this, source, targets);
    if (!sourceProject)
        return false;
    CZTTransaction named(this, pasteText(nmPasteText::kPasteContents));
    CChartEditStep step(*this, 0);
    CFieldAssigner assigner(GetProject(), sourceProject, CFieldAssigner::amContents);
    if (!boxContentsAssign(assigner, window)) {
        step.Cancel();
        return false;
    }
    bool written = false;
    if (!boxContentsWrite(
            *this, assigner,
            [source](XChFieldDef *srcDef) { return box_field_value::ValueOf(source, srcDef); },
            targets, window, written) ||
        !written) {
        step.Cancel();
        return false;
    }
    return step.Conclude() && !IsFailureCode(named.End());
}

namespace {

/// What a pasted format carries of a box: everything but its line style, branch layout and
/// spacing; a value style goes without its flag.
class CBoxSetupCopier final : public IXPropSelector, public CAutoObj
{
public:
    bool hasPropId(EXProperty id) override
    {
        return id != xpLineStyle && id != xpBranchLayout && id != xpSpacingStyle;
    }
    bool preAnalyze(XProperty *property) override
    {
        if (!property || !hasPropId(property->GetPropId()))
            return false;
        if (auto *style = dynamic_cast<CFieldValStyle *>(property))
            style->m_flag &= std::uint8_t(~1u);
        return true;
    }
};

} // namespace

bool CZTModel::PasteBoxFormat(XChPosition *source, const std::vector<XChPosition *> &targets,
                              QWidget *window)
{
    XProject *sourceProject = boxPasteSource(*this, source, targets);
    if (!sourceProject)
        return false;
    CZTTransaction named(this, pasteText(nmPasteText::kPasteFormat));
    CChartEditStep step(*this, 0);
    CFieldAssigner assigner(GetProject(), sourceProject, CFieldAssigner::amFormats);
    if (!boxContentsAssign(assigner, window)) {
        step.Cancel();
        return false;
    }
    CBoxSetupCopier copier;
    for (XChPosition *target : targets)
        kvxutils::CopyPositionProperties(target, source, &assigner, &copier);
    return step.Conclude() && !IsFailureCode(named.End());
}


// A person carried onto one box (Paste of a person copied with the move-person tool, or a
// person dragged in from another chart's view): the person of this chart who is the same as
// the pasted one takes the box; else the box's person takes the pasted person's values.

namespace {

/// The value `person` holds for `fieldId`, kept alive by `held`; null for none.
CFieldVal *personPasteValueOf(XChPerson *person, long fieldId, XPtr<XObj> &held)
{
    held.Release();
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    if (!own || fieldId < 0 || !own->GetFieldValue(int(fieldId), &held) || !held)
        return nullptr;
    return dynamic_cast<CFieldVal *>(held.Get());
}

/// Whether the person `mine` of this chart holds what `pasted` holds: in every field the
/// person paste pairs, the values and their looks agree (and some value is held).
bool personPasteSameData(XChPerson *mine, XChPerson *pasted)
{
    if (mine == pasted)
        return mine != nullptr;
    CDataUnknown *pastedData = pasted ? pasted->AsDataUnknown() : nullptr;
    CPerson *source = pastedData ? pastedData->AsPerson() : nullptr;
    XProject *mineProject = mine ? XGetProject(static_cast<XObj *>(mine)) : nullptr;
    if (!source || !mineProject)
        return false;
    CFieldAssigner assigner(mineProject, XGetProject(static_cast<XObj *>(pasted)),
                            CFieldAssigner::amPersons);
    if (!boxContentsAssign(assigner, nullptr))
        return false;
    bool compared = false;
    XPtr<XIterator> values;
    source->GetFieldValues(&values);
    XPtr<XObj> element;
    while (values && values->Next(element)) {
        auto *from = dynamic_cast<CFieldVal *>(element.Get());
        if (!from)
            continue;
        XVariant value;
        from->GetValue(value);
        const long dstId = assigner.SrcToDst(from->GetFieldDefId());
        if (dstId < 0)
            continue; // a field a person paste leaves out takes no part
        XPtr<XObj> held;
        CFieldVal *to = personPasteValueOf(mine, dstId, held);
        XVariant current;
        if (to)
            to->GetValue(current);
        if (boxContentsIsEmpty(value) && boxContentsIsEmpty(current))
            continue;
        if (!to || !(current == value))
            return false;
        compared = true;
        CFieldValStyle fromStyle(CFieldValStyle::AllMembers);
        CFieldValStyle toStyle(CFieldValStyle::AllMembers);
        const bool fromHas = from->GetStyle(fromStyle);
        const bool toHas = to->GetStyle(toStyle);
        if (fromHas != toHas || (fromHas && !fromStyle.EqualMembers(toStyle)))
            return false;
    }
    return compared;
}

/// The person of `scenario` who is `pasted`: the pasted person itself when it is one of the
/// scenario's, else the one with its id, else the first with its display name, either only
/// when it holds the same values (namesakes of other values are passed over).
XChPerson *personPasteSame(XChScenario *scenario, XChPerson *pasted)
{
    CDataUnknown *data = pasted ? pasted->AsDataUnknown() : nullptr;
    CPerson *source = data ? data->AsPerson() : nullptr;
    if (!scenario || !source)
        return nullptr;
    XPtr<XChPerson> byId;
    if (scenario->FindPerson(source->GetId(), &byId) && byId) {
        if (byId.Get() == pasted)
            return pasted;
        if (personPasteSameData(byId.Get(), pasted))
            return byId.Get();
    }
    XVariant name;
    source->GetDisplayName(name);
    if (boxContentsIsEmpty(name))
        return nullptr;
    XPtr<XIterator> persons;
    scenario->GetPersons(&persons);
    XPtr<XObj> element;
    while (persons && persons->Next(element)) {
        CDataUnknown *candidateData = element ? element->AsDataUnknown() : nullptr;
        CPerson *candidate = candidateData ? candidateData->AsPerson() : nullptr;
        if (!candidate)
            continue;
        XVariant candidateName;
        candidate->GetDisplayName(candidateName);
        if (candidateName == name && personPasteSameData(candidate, pasted))
            return candidate;
    }
    return nullptr;
}

} // namespace

CZTModel::EPersonPaste CZTModel::PastePersonToBox(XChPosition *target, XChPerson *person,
                                                  QWidget *window)
{
    XProject *sourceProject = person ? XGetProject(static_cast<XObj *>(person)) : nullptr;
    CPosition *box = CPosition::Of(target);
    CRecord *record = box ? box->Record() : nullptr;
    XPtr<XChScenario> scenario;
    if (!sourceProject || !record || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, target) || !record->GetScenario(&scenario) || !scenario)
        return EPersonPaste::Refused;
    XPtr<XChPerson> holder;
    record->GetPerson(&holder);
    if (XChPerson *same = personPasteSame(scenario.Get(), person)) {
        if (holder.Get() == same)
            return EPersonPaste::AlreadyThere;
        CZTTransaction named(this, pasteText(nmPasteText::kPastePerson));
        if (!SetPositionPerson(same, target)) {
            named.Cancel();
            return EPersonPaste::Refused;
        }
        return IsFailureCode(named.End()) ? EPersonPaste::Refused : EPersonPaste::Placed;
    }
    CZTTransaction named(this, pasteText(nmPasteText::kPastePerson));
    CChartEditStep step(*this, 0);
    CFieldAssigner assigner(GetProject(), sourceProject, CFieldAssigner::amPersons);
    if (!boxContentsAssign(assigner, window)) {
        step.Cancel();
        return EPersonPaste::Refused;
    }
    std::vector<XPtr<XObj>> held;
    bool written = false;
    if (!boxContentsWrite(
            *this, assigner,
            [person, &held](XChFieldDef *srcDef) {
                held.emplace_back();
                return personPasteValueOf(person, srcDef->GetId(), held.back());
            },
            std::vector<XChPosition *>{target}, window, written) ||
        !written) {
        step.Cancel();
        return EPersonPaste::Refused;
    }
    return step.Conclude() && !IsFailureCode(named.End()) ? EPersonPaste::Copied
                                                         : EPersonPaste::Refused;
}

} // namespace kvx
