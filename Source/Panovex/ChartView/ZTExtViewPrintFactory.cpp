#include "Panovex/ChartView/ZTExtViewPrintFactory.h"

#include "Panovex/ChartView/ZTExtView.h"

namespace kvx {

namespace {

/// The print view handed to the application object: the extended view it owns.
class CExtViewSubchartPrintView final : public ISubchartPrintView
{
public:
    explicit CExtViewSubchartPrintView(std::unique_ptr<CZTExtView> view) : m_view(std::move(view)) {}

    bool DoPrintSubcharts(std::vector<XChSubChart *> &subCharts, int direct) override
    {
        return m_view->DoPrintSubcharts(subCharts, direct);
    }

private:
    std::unique_ptr<CZTExtView> m_view;
};

} // namespace

std::unique_ptr<ISubchartPrintView> CZTExtViewPrintFactory::CreatePrintView(QWidget *parent)
{
    std::unique_ptr<CZTExtView> view = CZTExtView::CreatePrintView(parent);
    if (!view)
        return nullptr;
    return std::make_unique<CExtViewSubchartPrintView>(std::move(view));
}

} // namespace kvx
