#pragma once
// The fixture of the offscreen chart window tests: a designed organisation of `Boxes` boxes
// (every box showing its fields) and a main view shown on its first chart.

#include "EditingToolsSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test {

template <int Boxes = 30> class CDesignedViewTest : public ::testing::Test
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

    CModelTestApp app;
    CDesignedOrg org{app, Boxes};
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
