// The golden scene of the view's overlays (listed in GoldenScenes.cpp): a generated chart on a
// metric grid at half size, two of its boxes selected (one active), one selected by the person tool, and its page lines at a print scale that
// divides it into pages across.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Platform/Canvas/Canvas.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Views/ViewInfo.h"
#include "goldens/GoldenScenes.h"

#include <vector>

namespace kvx::test::goldens {

void GoldenViewOverlays(zt::gfx::Canvas &canvas)
{
    CGeneratedChart org(6, COrgGenerator::EShape::Flat);
    auto *sub = org.built ? dynamic_cast<CSubChart *>(org.subChart.Get()) : nullptr;
    if (!sub)
        return;
    // The user's options: page lines and the grid shown.
    XPropAuto<CProjectStyleProp> options(CProjectStyle::mShowPageLines | CProjectStyle::mShowGrid);
    options.m_showPageLines = 1;
    options.m_showGrid = 1;
    org.project->ExecuteCommand(XCommand(static_cast<XChProject *>(org.project.Get()), &options));
    // The user's page setup: letter at 300 %, the pages overlapping.
    CPageSettings settings;
    settings.m_paperId = 1;
    settings.m_paperSize = CDSize(8.5, 11);
    settings.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
    settings.m_scalePercent = 300;
    settings.m_pageOverlap = true;
    XPropAuto<CSubChartStyleProp> page(0);
    settings.WriteToSubChartStyle(page);
    {
        CDoingScope step(org.project.Get());
        sub->SetProp(&page);
    }

    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.Geometry().SetSize(CDSize(11, 5.6));
    chart.GetZTPrintInfo(true);
    std::vector<CZTBox *> boxes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->AsBox())
                static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
        },
        0, &boxes);
    if (boxes.size() < 4)
        return;
    for (int i = 0; i < 3; ++i) {
        boxes[i + 1]->SetPosition(0.6 + 3.4 * i, 2.0);
        boxes[i + 1]->SetAdjustedSize(2.8, 1.4);
    }
    CZTSelection selection;
    selection.AddElement(boxes[1]);
    selection.AddElement(boxes[3]);

    // Zoomed to a half in a metric view: every grid line solid, a centimetre apart.
    chart.InitGraphics(canvas, nullptr, nullptr);
    canvas.setPageScale(0.5);
    CViewInfo view(0.5, &selection);
    view.SetInchUnit(false);
    view.m_enableBackground = false; // the grid lies on the page
    chart.DrawGrid(&canvas, &view);
    // The selection's marks (the last selected box the active one), then the page lines.
    chart.Render(&canvas, &view);
    // A box selected by the person tool: its translucent fill, no handles.
    CZTSelection persons(CZTSelection::stPersons);
    persons.AddElement(boxes[2]);
    CSelectionInfo filled(&persons);
    if (boxes[2]->GetSelInfo(filled))
        chart.DrawSelRect(&canvas, &view, filled, boxes[2]);
}

} // namespace kvx::test::goldens
