// The chart model's paste of boxes from another project (a chart read from the clipboard): the
// top boxes of that project's first chart are copied below a box of this chart, each with its
// branch, and take over the field values they inherit from their new manager. The values go
// into the fields the field assigner pairs with the source's (by role and name); a source
// field without a partner is left out, or, with a window, mapped by the user in "Map Fields".

#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/Copy/FieldValInheritor.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/Copy/AuxLinePaste.h"
#include "ZentrelClient/Model/Copy/CommentPaste.h"
#include "ZentrelClient/Model/Copy/PastedBranches.h"
#include "ZentrelClient/Model/Copy/SubChartPaste.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/PasteTexts.h"

#include <set>
#include <vector>

namespace kvx {

bool CZTModel::PasteBoxes(XChSubChart *source, XChPosition *target, bool asMove,
                          CXObjList *made, QWidget *window)
{
    CPosition *targetBox = CPosition::Of(target);
    CSubChart *from = CSubChart::Of(static_cast<XObj *>(source));
    if (!from || CChartEditStep::Owns(*this, static_cast<XObj *>(source)) || !targetBox || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, target))
        return false;
    const std::vector<XPtr<CPosition>> tops = CPastedBranches::TopBoxes(source);
    if (tops.empty())
        return false;
    CZTTransaction named(this,
                         pasteText(asMove ? nmPasteText::kMoveBoxes : nmPasteText::kPaste));
    CChartEditStep step(*this, 0);
    // The fields are paired once for the whole paste. With a window, a source field left
    // without a partner opens "Map Fields"; the fields it makes are part of this step, and a
    // cancelled mapping cancels the paste.
    CFieldAssigner assigner(GetProject(), from->GetProject(), CFieldAssigner::amChartData);
    if (assigner.Assign(window, nullptr, 0, false,
                        CFieldAssigner::afMatch |
                            (window ? long(CFieldAssigner::afShowDialog) : 0L)) < 0) {
        step.Cancel();
        return false;
    }
    std::vector<XChPosition *> pasted;
    // The pasted tops with their copies, and the source's auxiliary lines drawn so far.
    std::vector<CPastedBranches::CPair> pairs;
    std::set<XObj *> drawnLines;
    for (const XPtr<CPosition> &top : tops) {
        const std::set<CPosition *> before = [&] {
            std::set<CPosition *> children;
            for (const XPtr<CPosition> &child : targetBox->Children())
                children.insert(child.Get());
            return children;
        }();
        CBranchCopy copy(static_cast<XObj *>(target));
        copy.SetFieldAssigner(&assigner);
        if (copy.CopyBranch(static_cast<XChPosition *>(top.Get()), true, false) !=
            CBranchCopy::EResult::Copied) {
            step.Cancel();
            return false;
        }
        for (const XPtr<CPosition> &child : targetBox->Children()) {
            if (!child || before.count(child.Get()))
                continue;
            auto *box = static_cast<XChPosition *>(child.Get());
            // The clipboard's mark says whether the values go as on a move or a copy.
            kvxutils::Field::FieldValInheritor inherit(
                target, kvxutils::Field::npPasted, box,
                kvxutils::Field::FieldValInheritor::GetCutPasteFlags(
                    static_cast<XChPosition *>(top.Get()), target));
            inherit.DoCopy(true);
            // A box whose branch continues on a sub-chart of its own takes that branch along.
            CSubChartPaste subCharts(*this, &assigner, drawnLines);
            // The boxes' comments come with them.
            if (!subCharts.Paste(top.Get(), child.Get()) ||
                !CCommentPaste(*this).Paste(top.Get(), child.Get())) {
                step.Cancel();
                return false;
            }
            pasted.push_back(box);
            pairs.emplace_back(top.Get(), child.Get());
        }
    }
    // The auxiliary lines copied with the boxes join their copies.
    if (pasted.empty() || CAuxLinePaste(*this, &assigner, drawnLines).Paste(source, pairs) < 0) {
        step.Cancel();
        return false;
    }
    if (!step.Conclude() || IsFailureCode(named.End()))
        return false;
    if (made)
        for (XChPosition *box : pasted)
            made->AddTail(static_cast<XObj *>(box));
    return true;
}

} // namespace kvx
