// The chart window's find callback: the engine's Replace All over five hundred boxes is one
// undo step with the engine's name, the chart repaints once, at its end, and one Undo gives
// the chart back as it was; nested pairs keep the view from repainting until the outer one
// ends; an end without a begin changes nothing; a hit selects its box.

#include "EditingToolsSupport.h"
#include "UndoStepsSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Find/FindCallback.h"
#include "Panovex/Find/FindHolder.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Corvalin/Undo/Doing.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/View/ZTDFindCallBack.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartWindowFindTest {

/// A main view that counts its repaints from its off-screen picture.
class CCountingView final : public CZentrelView
{
public:
    using CZentrelView::CZentrelView;
    void UpdateWindowOffscreen() override
    {
        ++repaints;
        CZentrelView::UpdateWindowOffscreen();
    }
    int repaints = 0;
};

class ChartWindowFind : public ::testing::Test
{
protected:
    /// A designed organisation of `boxes` boxes shown in a counting view.
    void Open(int boxes)
    {
        made = std::make_unique<CDesignedOrg>(app, boxes);
        CDesignedOrg &org = *made;
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        view = std::make_unique<CCountingView>(&org.Model());
        view->resize(640, 480);
        view->SetInitXSubChart(subChart.Get());
        view->OnInitialUpdate();
        view->show();
        QApplication::processEvents();
        ASSERT_NE(view->GetTessarin(), nullptr);
        callback = view->GetFindCallback();
        ASSERT_NE(dynamic_cast<ZTDFindCallBack *>(callback.get()), nullptr)
            << "the view's callback groups the engine's changes";
        view->repaints = 0;
    }

    CModelTestApp app;
    std::unique_ptr<CDesignedOrg> made; // goes after the view
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CCountingView> view;
    std::shared_ptr<nsFind::IFindCallback> callback;
};

TEST_F(ChartWindowFind, AReplacementOverFiveHundredBoxesIsOneStepAndOneRepaint)
{
    Open(500);
    CDesignedOrg &org = *made;
    for (CPosition *box : org.generator->Boxes())
        ASSERT_EQ(org.SetSurname(box, QStringLiteral("Qorvex")), 0);
    org.project->ClearHistory(true, true);
    const CProjectRecording before = CProjectRecording::Take(*org.project);
    // Replace All over the entire chart, as the find window's button runs it.
    zt::test::RecordingPrompter prompter;
    auto *holder = dynamic_cast<nsFind::FindHolder *>(app.getFindHolder());
    ASSERT_NE(holder, nullptr);
    holder->FindModeProp().Set(2);
    holder->FindWhatProp().Set(QStringLiteral("Qorvex"));
    holder->GetReplaceSettings().ReplaceWith.Set(QStringLiteral("Replaced"));
    holder->GetReplaceSettings().SearchArea.Set(0);
    holder->GetReplaceSettings().ReplaceType.Set(1);
    holder->GetCommonSettings().SearchType.Set(0);
    view->repaints = 0;
    EXPECT_TRUE(holder->DoFind(nsFind::IFindHolder::eFindNext));
    holder->GetReplaceSettings().ReplaceType.Set(0);
    EXPECT_EQ(undoNames(org.project), std::vector<QString>{QStringLiteral("Replace all")});
    EXPECT_EQ(view->repaints, 1) << "the chart repaints once, at the end";
    int replaced = 0;
    for (CPosition *box : org.generator->Boxes())
        replaced += org.Surname(box) == QStringLiteral("Replaced");
    EXPECT_EQ(replaced, 500);
    // One Undo gives the chart back as it was.
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_TRUE(
        CProjectComparer::Differences(before, CProjectRecording::Take(*org.project)).empty());
    EXPECT_EQ(org.Surname(org.Box(250)), QStringLiteral("Qorvex"));
}

TEST_F(ChartWindowFind, NestedPairsHoldTheRepaintUntilTheOuterEnds)
{
    Open(30);
    CDesignedOrg &org = *made;
    callback->BeginTransaction(QStringLiteral("Replace All"));
    callback->BeginTransaction(QStringLiteral("Replace in chart"));
    org.SetSurname(org.Box(3), QStringLiteral("Inner"));
    callback->EndTransaction();
    EXPECT_TRUE(view->GetLockOffscreen()) << "the outer pair still holds the repaint";
    EXPECT_FALSE(org.Model().IsStepClosed());
    EXPECT_EQ(view->repaints, 0);
    org.SetSurname(org.Box(4), QStringLiteral("Outer"));
    callback->EndTransaction();
    EXPECT_FALSE(view->GetLockOffscreen());
    EXPECT_TRUE(org.Model().IsStepClosed());
    EXPECT_EQ(view->repaints, 1);
    EXPECT_EQ(undoNames(org.project), std::vector<QString>{QStringLiteral("Replace All")})
        << "the inner step is part of the outer one";
    // An end without a begin closes nothing.
    callback->EndTransaction();
    EXPECT_EQ(undoNames(org.project).size(), 1u);
    EXPECT_EQ(view->repaints, 1);
}

TEST_F(ChartWindowFind, ACallbackThatGoesClosesTheStepsStillOpen)
{
    Open(30);
    CDesignedOrg &org = *made;
    {
        ZTDFindCallBack engineRun(nullptr, &org.Model(), view.get());
        engineRun.BeginTransaction(QStringLiteral("Replace All"));
        org.SetSurname(org.Box(2), QStringLiteral("Left open"));
        EXPECT_EQ(engineRun.OpenSteps(), 1u);
    }
    EXPECT_TRUE(org.Model().IsStepClosed());
    EXPECT_EQ(undoNames(org.project), std::vector<QString>{QStringLiteral("Replace All")});
    EXPECT_FALSE(view->GetLockOffscreen());
    // Without a model the pairs do nothing but hold the repaint.
    ZTDFindCallBack noModel(nullptr, nullptr, view.get());
    noModel.BeginTransaction(QStringLiteral("Replace All"));
    noModel.EndTransaction();
    EXPECT_EQ(undoNames(org.project).size(), 1u);
}

TEST_F(ChartWindowFind, AHitSelectsItsBox)
{
    Open(30);
    CDesignedOrg &org = *made;
    CPosition *hit = org.Box(7);
    ASSERT_TRUE(callback->SelectPosition(hit));
    CZTGroupBox *box = CControllerChart::FindBox(view.get(), hit);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), static_cast<CZTElement *>(box));
    EXPECT_TRUE(callback->SelectSubChart(subChart.Get())) << "the sub-chart shown already";
    EXPECT_FALSE(callback->SelectPosition(nullptr));
}

} // namespace kvx::test::ChartWindowFindTest
