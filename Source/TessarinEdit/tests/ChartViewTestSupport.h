#pragma once
// A chart view showing the chart of a generated organisation (bare or in the new chart's
// design), shown at a fixed window size under the offscreen platform, for the tests of the view.

#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/tests/ChartTestSupport.h"
#include "TessarinEdit/View/ZTView.h"

#include <memory>

namespace kvx::test {

struct CShownChartView
{
    CGeneratedChart org;
    std::unique_ptr<CZTView> view;

    explicit CShownChartView(int boxes, std::unique_ptr<CZTView> made = nullptr,
                             bool withPersons = false,
                             COrgGenerator::EDesign design = COrgGenerator::EDesign::Default)
        : org(boxes, COrgGenerator::EShape::Organisation, withPersons, COrgGenerator::defaultSeed,
              design)
        , view(made ? std::move(made) : std::make_unique<CZTView>())
    {
        view->resize(420, 320);
        view->show();
        // As the main program's view: the chart shown at 100 %, not fitted into the window.
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        if (org.built)
            view->Init(org.subChart.Get());
    }
    ~CShownChartView() { view.reset(); }
    CShownChartView(const CShownChartView &) = delete;
    CShownChartView &operator=(const CShownChartView &) = delete;

    /// The first box of the chart in chart order.
    CZTBox *FirstBox() const
    {
        CTessarin *chart = view->GetTessarin();
        if (!chart)
            return nullptr;
        CZTBoxList boxes;
        chart->GetBoxList(&boxes, 0);
        return boxes.IsEmpty() ? nullptr : boxes.GetHead();
    }
};

/// Gives `box` a fixed size, as the box sizing page does with its automatic width and height
/// turned off: a designed box sized by its fields takes no other size otherwise.
inline void GiveFixedSize(CPosition &box, CDSize size)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                     CPosLayout::mBoxSize);
    box.GetProp(&layout, false);
    layout.SetMembers(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight | CPosLayout::mBoxSize);
    layout.m_options &= ~(poAutoWidth | poAutoHeight);
    layout.m_boxSize = size;
    layout.m_maxWidth = size.cx;
    box.SetProp(&layout);
}

} // namespace kvx::test
