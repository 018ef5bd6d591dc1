#pragma once
// The fixture of the offscreen chart window tests: a designed organisation of `BoxCount` boxes
// (every box showing its fields) and a main view shown on its first chart.

#include "EditingToolsSupport.h"
#include "Tessarin/Elements/ElementHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test {

template <int BoxCount = 30> class CDesignedViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        ASSERT_TRUE(subChart);
        view = openToolView(org.Model(), subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
    }
    /// Every box node of the chart shown, collapsed branches entered.
    std::vector<CZTGroupBox *> Boxes()
    {
        std::vector<CZTGroupBox *> boxes;
        CControllerChart::Elements(view.get())
            ->ForEachBox(
                [](CZTGroupBox *node, void *data) {
                    if (node->AsBox())
                        static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
                },
                7, &boxes);
        return boxes;
    }

    CModelTestApp app;
    CDesignedOrg org{app, BoxCount};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
};

/// The same with the view's edit chart made, as the clipboard's work needs it.
class CDesignedEditViewTest : public CDesignedViewTest<30>
{
protected:
    void SetUp() override
    {
        CDesignedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(view->GetEditChart(), nullptr);
    }
};

} // namespace kvx::test
