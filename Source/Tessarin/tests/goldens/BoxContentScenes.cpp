// The golden scene of boxes' content: a box of a generated organisation with a 6 by 4 grid,
// merged cells, a row above and a row below the grid and single, double and mixed cell
// borders; and two multi-record boxes of a flat organisation (made so by the hierarchy's own
// edit), their records in three columns and in one.

#include "goldens/GoldenScenes.h"

#include "BoxContentLayouts.h"
#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <memory>
#include <vector>

namespace kvx::test::goldens {
namespace {

using boxcontent::CContentLayout;

/// Lays out `box`'s content from `layout` at `at`, sizes the box round it and paints the box
/// (frame, then content) in the box pass.
void paintContentBox(zt::gfx::Canvas &canvas, CZTBox &box, CZTBoxLayoutInfo &info,
                     CL6Root *layout, const CDPoint &at)
{
    CLayoutInfo request;
    box.SetPosition(at);
    box.SetAdjustedSize(CDSize(1.0, 0.5));
    CDSize size(1.0, 0.3);
    info.Init6(&request, &box, layout, size);
    box.SetBoxLayoutInfo(&info);
    const CDRect margins = box.GetDefMargins();
    box.SetAdjustedSize(CDSize(info.GetBoxWidth() + margins.left + margins.right,
                               info.GetBoxInsideHeight() + info.GetAboveHeight() +
                                   info.GetBelowHeight() + margins.top + margins.bottom));
    CViewInfo view;
    view.m_renderChildren = false;
    for (const int layer : {int(zrlShadows), int(zrlBoxes)}) {
        view.SetRenderLayer(layer);
        box.Render(&canvas, &view);
    }
    box.SetBoxLayoutInfo(nullptr);
}

void gridBox(zt::gfx::Canvas &canvas)
{
    CGeneratedChart org(8);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    if (boxes.IsEmpty())
        return;
    CContentLayout layout(org.project.Get());
    layout.SetGrid(6, 4, 1, 1);
    layout.Span(1, 1, 2, 2);
    layout.Span(4, 0, 3, 1);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column) {
            kvxl6::ILSItem *item =
                layout.Place(row, column, QStringLiteral("r%1 c%2").arg(row).arg(column));
            if (!item)
                continue; // covered by a merged cell
            if (row == 0)
                CContentLayout::Border(item, 4, brSingle, 0x804000);
            if (column == 0)
                CContentLayout::Border(item, 3, brDouble, 0x000080);
            if (row == 1 && column == 1) {
                for (int edge = 1; edge <= 4; ++edge)
                    CContentLayout::Border(item, edge, brSingleDouble, 0x008000);
                CContentLayout::Fill(item, 0xC0FFC0);
            }
            if (row == 4 && column == 0)
                CContentLayout::Border(item, 2, brSingle, 0x0000C0);
        }
    layout.Place(0, -4, QStringLiteral("above left"));
    layout.Place(0, -1, QStringLiteral("below right"));
    CZTBoxLayoutInfo info(nullptr);
    paintContentBox(canvas, *boxes.GetHead(), info, layout.root.Get(), CDPoint(0.2, 0.2));
}

void recordBoxes(zt::gfx::Canvas &canvas)
{
    CGeneratedChart org(14, COrgGenerator::EShape::Flat);
    std::vector<CPosition *> leaves;
    for (XChPosition *position : org.generator->Boxes())
        if (position->GetKind() == zpkBox && XChPosition::ChildrenOf(position).empty())
            leaves.push_back(dynamic_cast<CPosition *>(position));
    if (leaves.size() < 10)
        return;
    const struct
    {
        int first, count, group, columns;
        CDPoint at;
    } heads[] = {{0, 7, 5, 3, {3.9, 0.2}}, {7, 3, 6, 1, {3.9, 1.6}}};
    {
        CDoingScope step(org.project.Get());
        CHierarchyEdit edit(*org.generator->Hierarchy());
        for (const auto &head : heads)
            for (int k = 0; k < head.count; ++k)
                edit.SetMultiRecordBox(leaves[std::size_t(head.first + k)], true, head.group);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    for (const auto &head : heads) {
        CZTGroupBox *node =
            chart.Finder().FindBox(leaves[std::size_t(head.first)], wfHidden | wfCollapsed);
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (!box)
            continue;
        CContentLayout layout(org.project.Get());
        layout.SetGrid(1, 1, 0, 0, head.columns);
        XPtr<CL6Root> nested = layout.PlaceSubBox(0, 0);
        if (!nested)
            continue;
        CContentLayout inner(nested);
        inner.SetGrid(1, 1);
        if (kvxl6::ILSItem *item = inner.Place(0, 0, QStringLiteral("record")))
            CContentLayout::Border(item, 4, brSingle, 0x606060);
        std::vector<std::unique_ptr<CZTBoxLayoutInfo>> records;
        for (CZTBox *record : box->GetMRBChildList()) {
            records.push_back(std::make_unique<CZTBoxLayoutInfo>(record));
            record->SetBoxLayoutInfo(records.back().get());
        }
        CZTBoxLayoutInfo info(nullptr);
        paintContentBox(canvas, *box, info, layout.root.Get(), head.at);
        for (CZTBox *record : box->GetMRBChildList())
            record->SetBoxLayoutInfo(nullptr);
    }
}

} // namespace

void goldenBoxContent(zt::gfx::Canvas &canvas)
{
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    gridBox(canvas);
    recordBoxes(canvas);
}

} // namespace kvx::test::goldens
