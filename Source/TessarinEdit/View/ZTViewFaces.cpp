// What a chart view shows its host's panels (the model objects behind the selection, the
// panels' flags kept with it), and the view's own edits of what its boxes show: a box brought
// into sight by expanding the boxes above it (one step of the document), a field's eliminated
// symbols.

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewMapping.h"

namespace kvx {

XChHierarchy *CZTView::getXHierarchy() const
{
    XChart *chart = GetXChart();
    if (!chart)
        return nullptr;
    // Borrowed: the chart keeps its hierarchy.
    XPtr<XChHierarchy> hierarchy;
    chart->GetHierarchy(&hierarchy);
    return hierarchy.Get();
}

XChScenario *CZTView::getXScenario() const
{
    XChHierarchy *hierarchy = getXHierarchy();
    if (!hierarchy)
        return nullptr;
    // Borrowed: the hierarchy keeps its scenario.
    XPtr<XChScenario> scenario;
    hierarchy->GetScenario(&scenario);
    return scenario.Get();
}

void CZTView::SetMarkedField(XChField *field)
{
    m_markedField = field;
}

void CZTView::SetBoxVisible(CZTBox *box)
{
    if (!box)
        return;
    CZTBoxList boxes;
    boxes.AddTail(box);
    SetBoxVisible(boxes);
}

void CZTView::SetBoxVisible(CZTBoxList &boxes)
{
    CTessarin *chart = GetTessarin();
    if (!chart)
        return;
    // The expansions and the layout they take are one step (what the layout writes, the
    // root's place, joins it).
    CZTEditStep step(getXProject(), EZTEditAction::ShowBox, this);
    for (CZTBox *box : boxes)
        for (CZTGroupBox *up = box ? box->GetParent() : nullptr; up; up = up->GetParent())
            if (CZTBox *above = up->AsBox(); above && above->IsCollapsed())
                above->SetCollapsed(false);
    // Laid out again as a rebuild does, the selection and the place on the screen kept.
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = 0x80;
    PreReconstruct(update);
    chart->Reconstruct(update);
    PostReconstruct(update);
}

void CZTView::SetEliminateSymbols(CZTField *field, int first, int count)
{
    if (!field)
        return;
    field->SetEliminateSymbols(first, count);
    CZTBox *box = field->GetZTBox();
    if (!box)
        return;
    CDRect rect = box->GetDrawRect();
    ABStoDP(rect);
    InvalidateRect({CZTViewMapping::Whole(rect.left) - 2, CZTViewMapping::Whole(rect.top) - 2,
                    CZTViewMapping::Whole(rect.right) + 2, CZTViewMapping::Whole(rect.bottom) + 2},
                   true);
}

} // namespace kvx
