// Golden scenes of the labels and legends: a chart of a flat organisation whose reporting
// lines carry labels, and three legends laid out in one, two and three columns, each entry
// with a fill of its own; all made through the engine's own edits.

#include "goldens/GoldenScenes.h"

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>

namespace kvx::test::goldens {
namespace {

using namespace zt::gfx;

/// A pale box with a thin dark border, for the labels and the legends.
void labelSceneFrame(CDrawing *on, CProject *project, std::uint32_t fill)
{
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    box.m_shape = bsRectangle;
    box.m_background.m_type = bkSimple;
    box.m_background.m_color = fill;
    box.m_background.m_flags = 64;
    box.m_borderStyle = brSingle;
    box.m_borderColor = 0x802000;
    box.m_borderPattern = lsSolid;
    CDoingScope step(project);
    on->SetProp(&box);
}

} // namespace

void GoldenLineLabels(Canvas &canvas)
{
    CGeneratedChart org(5, COrgGenerator::EShape::Flat);
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    const auto &positions = org.generator->Boxes();
    for (std::size_t i = 1; i < positions.size(); ++i) {
        CDrawing *label = kvxutils::CreateLabel(positions[i], CDrawing::bindBox, owner);
        if (!label)
            continue;
        drawing_labels::SetLabelText(label, QStringLiteral("{\\rtf1 Line %1}").arg(i));
        labelSceneFrame(label, org.project.Get(), 0xE0FFE0);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    std::vector<CZTGroupBox *> nodes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden, &nodes);
    for (CZTGroupBox *node : nodes)
        if (CZTBox *box = node->AsBox())
            box->SetAdjustedSize(CDSize(1.0, 0.5));
    chart.Outline().LayOutOutline(nullptr);
    // The tree moved to a quarter inch from the page's corner, the labels placed after it.
    CDRect tree;
    bool first = true;
    for (CZTGroupBox *node : nodes)
        if (CZTBox *box = node->AsBox()) {
            const CDRect rect = box->GetDrawRect();
            tree = first ? rect : CDRect(std::min(tree.left, rect.left), std::min(tree.top, rect.top),
                                         std::max(tree.right, rect.right),
                                         std::max(tree.bottom, rect.bottom));
            first = false;
        }
    if (CZTGroupBox *root = chart.GetRootGroupBox())
        root->Offset(CDPoint(0.25 - tree.left, 0.25 - tree.top));
    chart.LineLabels().PlaceLineLabels();
    chart.Geometry().SetSize(CDSize(6, 3));
    chart.InitGraphics(canvas, nullptr, nullptr);
    CViewInfo view;
    chart.Render(&canvas, &view);
}

void GoldenLegends(Canvas &canvas)
{
    CGeneratedChart org(3);
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.Geometry().SetSize(CDSize(6, 3));
    static const char *names[] = {"Board",  "Finance",  "Sales",   "Engineering",
                                  "Interim", "Vacant", "External"};
    // One, two and three columns: the rectangles are wide enough for that many.
    const double widths[] = {0.5, 3.0, 4.3};
    const double lefts[] = {0.1, 1.6, 1.6};
    const double tops[] = {0.1, 0.1, 1.4};
    std::vector<XPtr<CDrawing>> held;
    std::vector<std::unique_ptr<CZTLegend>> legends;
    for (int n = 0; n < 3; ++n) {
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = org.subChart.Get();
        if (!owner || owner->AddDrawing(request) < 0 || !made)
            return;
        {
            CDoingScope step(org.project.Get());
            const std::int16_t type = CDrawing::typeBox;
            made->SetFieldValue(CDrawing::tagType, &type, 0);
            const std::int16_t kind = CDrawing::childLegend;
            made->SetFieldValue(CDrawing::tagChildKind, &kind, 0);
            made->SetRect(CDRect(lefts[n], tops[n], lefts[n] + widths[n], tops[n] + 0.2));
        }
        labelSceneFrame(made.Get(), org.project.Get(), 0xF0F8FF);
        auto *legend = dynamic_cast<CDrawingLegend *>(made->Child());
        for (int i = 0; legend && i < 5 + n; ++i) {
            CDoingScope step(org.project.Get());
            XPtr<XChDrawingLegendItem> added;
            if (!legend->AddItem(&added) || !added)
                continue;
            XVariant value;
            value.SetText(QString::fromLatin1(names[i % 7]));
            added->AsDataUnknown()->SetValue(value);
            // Each entry explains a colour of its own: its sample's fill and frame.
            static const std::uint32_t fills[] = {0x4080FF, 0x40C040, 0xFF8040, 0xC040C0,
                                                  0x40C0FF, 0xC0C0C0, 0x8080FF};
            XPropAuto<CBoxStyleProp> sample(CBoxStyle::AllMembers);
            sample.m_shape = bsRectangle;
            sample.m_background.m_type = bkSimple;
            sample.m_background.m_color = fills[i % 7];
            sample.m_background.m_flags = 64;
            sample.m_borderStyle = brSingle;
            sample.m_borderColor = 0x404040;
            sample.m_borderPattern = lsSolid;
            added->AsDataUnknown()->SetProp(&sample);
        }
        held.push_back(made);
        legends.push_back(std::make_unique<CZTLegend>(made.Get(), &chart, false));
        legends.back()->Layout();
    }
    chart.InitGraphics(canvas, nullptr, nullptr);
    CViewInfo view;
    for (const auto &legend : legends)
        legend->Render(&canvas, &view);
}

} // namespace kvx::test::goldens
