// The hierarchy's edit interface: each operation hands the boxes to CHierarchyEdit, which
// repeats the edit in every chart of the hierarchy.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"

namespace kvx {

namespace hierarchy_edit_ops {
/// The box behind an interface pointer; null for positions that are no boxes of this engine.
CPosition *boxOf(XChPosition *position)
{
    return CPosition::Of(position);
}

/// Whether `box` is drawn by a chart of `hierarchy`.
bool isOwnBox(CHierarchy &hierarchy, CPosition *box)
{
    return box && box->HierarchyOf() == static_cast<CDataUnknown *>(&hierarchy);
}

bool handOut(const XPtr<CPosition> &made, XPtr<XChPosition> *out)
{
    if (out)
        *out = XPtr<XChPosition>(static_cast<XChPosition *>(made.Get()));
    return made != nullptr;
}
} // namespace hierarchy_edit_ops

void CHierarchy::AttachPosition(XChPosition *position, XChPosition *reference, int mode)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    CPosition *target = ops::boxOf(reference);
    if (ops::isOwnBox(*this, box) && ops::isOwnBox(*this, target))
        CHierarchyEdit(*this).MoveBoxInCharts(box, target, mode);
}

void CHierarchy::AttachGroup(XChPosition *group, XChPosition *reference, int mode)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(group);
    CPosition *target = ops::boxOf(reference);
    if (ops::isOwnBox(*this, box) && ops::isOwnBox(*this, target))
        CHierarchyEdit(*this).MoveChildren(box, target, mode);
}

bool CHierarchy::CreateGroup(XChPosition *parent, XPtr<XChPosition> *out)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(parent);
    XPtr<CPosition> made;
    if (ops::isOwnBox(*this, box))
        CHierarchyEdit(*this).MakeDemoteGroupBox(&made, box, -1);
    return ops::handOut(made, out);
}

bool CHierarchy::CreateSideGroup(XChPosition *parent, XPtr<XChPosition> *out)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(parent);
    XPtr<CPosition> made;
    if (ops::isOwnBox(*this, box))
        CHierarchyEdit(*this).AddAssistantGroup(&made, box, -1);
    return ops::handOut(made, out);
}

void CHierarchy::MoveUnder(XChPosition *position, XChPosition *parent)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    CPosition *newParent = ops::boxOf(parent);
    if (ops::isOwnBox(*this, box) && ops::isOwnBox(*this, newParent))
        CHierarchyEdit(*this).MoveBoxUnder(box, newParent, true);
}

void CHierarchy::MoveBefore(XChPosition *position, XChPosition *before, int tag)
{
    (void)tag; // the placement itself is recorded by the parent box
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    if (!ops::isOwnBox(*this, box))
        return;
    CPosition *anchor = ops::boxOf(before);
    if (!anchor) {
        CHierarchyEdit(*this).PlaceBox(box, CPositionFields::tagPlaceBefore, nullptr);
        return;
    }
    if (ops::isOwnBox(*this, anchor))
        CHierarchyEdit(*this).MoveBoxInCharts(box, anchor, CHierarchyEdit::mdBefore);
}

void CHierarchy::SetBranchStyle(XChPosition *position, std::int32_t style, long id)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    if (ops::isOwnBox(*this, box))
        CHierarchyEdit(*this).SetBranchStyle(box, style, static_cast<int>(id));
}

void CHierarchy::SetBranchStyleEverywhere(XChPosition *position, std::int32_t style)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    if (!ops::isOwnBox(*this, box))
        return;
    XPtr<XIterator> charts;
    GetCharts(&charts);
    XPtr<XObj> chart;
    while (charts && charts->Next(chart)) {
        if (CPosition *twin = box->FindTwin(chart ? chart->AsDataUnknown() : nullptr))
            twin->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
    }
}

int CHierarchy::AddBoxInCharts(XChPosition *position, int kind, int id, XPtr<XChPosition> *out)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    XPtr<CPosition> made;
    int recordId = -1;
    if (ops::isOwnBox(*this, box)) {
        CHierarchyEdit edit(*this);
        switch (kind) {
        case abRightCoWorker:
        case abLeftCoWorker:
            recordId = edit.AddCoWorker(&made, box, kind == abLeftCoWorker, id);
            break;
        case abSubordinate:
            recordId = edit.AddSubordinate(&made, box, id);
            break;
        case abAssistant:
            recordId = edit.AddAssistant(&made, box, id);
            break;
        case abManager:
            recordId = edit.AddManager(&made, box, id);
            break;
        default:
            break;
        }
    }
    ops::handOut(made, out);
    return made ? recordId : -1;
}

void CHierarchy::DeleteBoxInCharts(XChPosition *position)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    if (ops::isOwnBox(*this, box))
        CHierarchyEdit(*this).DeleteBoxInCharts(box);
}

int CHierarchy::CreateAuxLine(int id)
{
    CDoingScope step(ProjectOf(static_cast<CDataUnknown *>(this)));
    return CHierarchyEdit(*this).CreateAuxLine(id);
}

void CHierarchy::SetDemoteGroup(XChPosition *position, bool make, std::int32_t style, long id,
                                bool copyFormats)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    if (ops::isOwnBox(*this, box))
        CHierarchyEdit(*this).SetDemoteGroup(box, make, style, static_cast<int>(id), copyFormats);
}

bool CHierarchy::ApplyParentFormats(XChPosition *position, XObj *chart)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    return ops::isOwnBox(*this, box) &&
           CHierarchyEdit(*this).ApplyParentFormats(box, chart ? chart->AsDataUnknown() : nullptr);
}

bool CHierarchy::ApplyDefaultFormat(XChPosition *position, XObj *chart)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    return ops::isOwnBox(*this, box) &&
           CHierarchyEdit(*this).ApplyDefaultFormat(box, chart ? chart->AsDataUnknown() : nullptr);
}

bool CHierarchy::SetMultiRecordBox(XChPosition *position, bool on, std::int32_t group)
{
    namespace ops = hierarchy_edit_ops;
    CPosition *box = ops::boxOf(position);
    if (!ops::isOwnBox(*this, box))
        return false;
    CHierarchyEdit(*this).SetMultiRecordBox(box, on, group);
    return true;
}

} // namespace kvx
