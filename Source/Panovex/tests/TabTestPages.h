#pragma once
// What the tab tests share: a tab page container shown offscreen at 600 x 400 whose pages are
// chart views of generated organisations, as the main program's document window has them.

#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "Tessarin/tests/ChartTestSupport.h"
#include "TessarinEdit/View/ZTView.h"

#include <memory>
#include <vector>

namespace kvx::test {

/// Counts the grip moves the container hears of.
class CCountingTabPageContainer final : public nmZTUI::View::CZTTabPageContainer
{
public:
    void OnSpinPosChanged() override
    {
        ++spinMoves;
        CZTTabPageContainer::OnSpinPosChanged();
    }
    int spinMoves = 0;
};

struct CTabTestPages
{
    std::vector<std::unique_ptr<CGeneratedChart>> charts;
    std::unique_ptr<CCountingTabPageContainer> container =
        std::make_unique<CCountingTabPageContainer>();

    CTabTestPages()
    {
        container->resize(600, 400);
        container->show();
    }
    ~CTabTestPages() { container.reset(); }
    CTabTestPages(const CTabTestPages &) = delete;
    CTabTestPages &operator=(const CTabTestPages &) = delete;

    /// A page showing a generated chart of `boxes` boxes at 100 %.
    CZTView *AddChartPage(int boxes, const QString &caption)
    {
        charts.push_back(std::make_unique<CGeneratedChart>(boxes));
        XChSubChart *subChart = charts.back()->subChart.Get();
        QWidget *page = container->AddTab(
            [subChart](QWidget *parent) {
                auto *view = new CZTView(parent);
                view->SetFitOnNavigate(false);
                view->OnInitialUpdate();
                if (subChart)
                    view->Init(subChart);
                return view;
            },
            caption);
        return dynamic_cast<CZTView *>(page);
    }
};

} // namespace kvx::test
