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
    EBoxContentsReplace replace = EBoxContentsReplace::NotAsked;
    bool written = false;
    for (XChFieldDef *srcDef : assigner.SrcFields()) {
        XChFieldDef *dstDef = assigner.ToDst(srcDef);
        CFieldVal *sourceValue = box_field_value::ValueOf(source, srcDef);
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
                if (answer == zt::platform::IDCANCEL) {
                    step.Cancel();
                    return false;
                }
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
                    !NewPerson(&person, scenario.Get(), nullptr) ||
                    !SetPositionPerson(person.Get(), target)) {
                    step.Cancel();
                    return false;
                }
                to = box_field_value::ValueOf(target, dstDef);
            }
            if (!to)
                continue;
            const XVariant converted = CZTValueConversion::ForTarget(
                value, sourceValue, to->GetType(), to->GetValueKind());
            if (!ChangeContents(converted, static_cast<XObj *>(static_cast<XDataUnknown *>(to)),
                                kBoxContentsRelayoutHint, nullptr)) {
                step.Cancel();
                return false;
            }
            written = true;
            CFieldValStyle own(CFieldValStyle::AllMembers);
            XPropAuto<CFieldValStyleProp> style(CFieldValStyle::AllMembers);
            if (sourceValue->GetStyle(style) && style.m_members != 0 && to->GetStyle(own) &&
                !ApplyObject(static_cast<XObj *>(static_cast<XDataUnknown *>(to)), &style,
                             kBoxContentsRelayoutHint, nullptr)) {
                step.Cancel();
                return false;
            }
        }
    }
    if (!written) {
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

} // namespace kvx
