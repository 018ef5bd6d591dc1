// One box's content laid out from scratch (width, height, then every item placed) on a grid
// of 6 rows and 4 columns holding 15 items, with a column span, a row span, a fixed column
// width and pictures beside text; every item is measured at a fixed cost. The texts are as
// wide as the names of the positions of a generated organisation (0.07 inch a character).
// The target is under 20 us per box.

#include "../Support/GeneratedOrganisation.h"
#include "BoxContentFakes.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/BoxLayouter.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTBoxPicture.h"
#include "Tessarin/BoxContent/ZTLabel.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using kvx::CDPoint;
using kvx::CDRect;
using kvx::CDSize;
using kvx::XPtr;
using kvx::test::boxfakes::CFakeBox;
using kvx::test::boxfakes::CFakeForm;
using kvx::test::boxfakes::CFakeItem;

/// The widths of 13 texts: the names of a generated organisation's positions.
std::vector<double> textWidths()
{
    kvx::bench::GeneratedOrganisation org(13, false);
    std::vector<double> widths;
    if (org.Built()) {
        for (kvx::CPosition *position : org.generator->Boxes()) {
            auto *object = dynamic_cast<kvx::XObject *>(position);
            kvx::XVariant name;
            if (object)
                object->GetDisplayName(name);
            const qsizetype length = name.GetKind() == kvx::xvText ? name.GetText().size() : 0;
            widths.push_back(0.2 + 0.07 * static_cast<double>(length));
        }
    }
    widths.resize(13, 1.0);
    return widths;
}

XPtr<CFakeForm> makeGrid()
{
    static const std::vector<double> text = textWidths();
    XPtr<CFakeForm> form(new CFakeForm(6, 4));
    form->Put(0, 0, {new CFakeItem(text[0], 0.2)}, 4, 1); // a title across the box
    form->Put(1, 0, {new CFakeItem(0.6, 0.6, true)}, 1, 2);
    form->PutOne(1, 1, text[1], 0.18);
    form->Put(1, 2, {new CFakeItem(text[2], 0.18), new CFakeItem(text[3], 0.18)});
    form->PutOne(2, 1, text[4], 0.18);
    form->PutOne(2, 3, text[5], 0.18);
    form->PutOne(3, 0, text[6], 0.15);
    form->PutOne(3, 2, text[7], 0.15);
    form->PutOne(3, 3, text[8], 0.15);
    form->PutOne(4, 1, text[9], 0.15);
    form->Put(4, 2, {new CFakeItem(0.3, 0.15, true), new CFakeItem(text[10], 0.15)});
    form->PutOne(5, 0, text[11], 0.15);
    form->PutOne(5, 3, text[12], 0.15);
    form->fixedWidths = {-1.0, -1.0, -1.0, 0.6};
    return form;
}

/// A label measuring itself at the fixed cost of the reference box.
template <class Base> class CMeasured final : public Base
{
public:
    CMeasured(CFakeItem *item, kvx::CZTBoxLayoutInfo *info)
        : Base(nullptr, item, info)
        , m_item(item)
    {}
    CDSize GetItemSize(bool &wrapped, double width, kvx::ILayoutInfo *) override
    {
        wrapped = false;
        CDSize size(m_item->naturalWidth, m_item->lineHeight);
        if (!m_item->picture && width > 1e-6 && width < m_item->naturalWidth - 1e-6) {
            wrapped = true;
            size = CDSize(width, m_item->lineHeight * std::ceil(m_item->naturalWidth / width));
        }
        const CDPoint origin = this->GetOrigin();
        this->SetItemRect(CDRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy));
        return size;
    }

private:
    CFakeItem *m_item;
};

void BM_LayouterReferenceBox(benchmark::State &state)
{
    XPtr<CFakeForm> form = makeGrid();
    CFakeBox box(4, 6);
    box.vGridlines = {1.0 / 72, 1.0 / 72, 1.0 / 72};
    box.hGridlines = {1.0 / 72, 1.0 / 72, 1.0 / 72, 1.0 / 72, 1.0 / 72};
    for (auto _ : state) {
        box.boxWidth = -1.0;
        box.insideHeight = -1.0;
        kvx::CBoxLayouter layouter(form.Get(), &box, nullptr);
        layouter.calcBoxWidth(2.0);
        layouter.calcBoxHeight(1.0);
        layouter.calcLayout(false);
        benchmark::DoNotOptimize(box.boxWidth);
    }
    state.counters["measurements/box"] =
        benchmark::Counter(static_cast<double>(box.measurements) / state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayouterReferenceBox)->Unit(benchmark::kMicrosecond);

void BM_LayouterBoxLayoutInfo(benchmark::State &state)
{
    XPtr<CFakeForm> form = makeGrid();
    kvx::CZTBoxLayoutInfo info;
    info.SizeFromLayout(form.Get(), CDSize(2.0, 1.0), 1.0 / 72);
    for (int row = 0; row < form->rows; ++row) {
        for (int column = 0; column < form->columns; ++column) {
            nsLayoutBox::ICell *cell = form->GetCell(row, column);
            for (int index = 0; index < cell->GetItemCount(); ++index) {
                auto *item = static_cast<CFakeItem *>(cell->GetTermAt(index)->GetLSItem());
                if (item->picture)
                    info.AddElement(new CMeasured<kvx::CZTBoxPicture>(item, &info));
                else
                    info.AddElement(new CMeasured<kvx::CZTLabel>(item, &info));
            }
        }
    }
    for (auto _ : state) {
        info.SetBoxWidth(-1.0);
        info.SetBoxInsideHeight(-1.0);
        kvx::CBoxLayouter layouter(form.Get(), &info, nullptr);
        layouter.calcBoxWidth(2.0);
        layouter.calcBoxHeight(1.0);
        layouter.calcLayout(false);
        benchmark::DoNotOptimize(info.GetBoxWidth());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayouterBoxLayoutInfo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
