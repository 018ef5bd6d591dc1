// What a change of a design under a rule item tells: a rule item the project holds reaches
// every chart of the project's first scenario; one held elsewhere outside a chart tells nobody.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OperationDoubles.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::DesignRuleNoticeTest {

using sub_chart_test::SubChartProject;

/// An easy design of the box style in the default list of a box design under `ruleItem`.
CDesignItem *RuledBoxLook(CProject &project, CDataUnknown *ruleItem)
{
    project.OpenStep(0, 0, true);
    XPtr<CDataUnknown> made = project.CreateObject(ruleItem, ciBoxDesign, 4, nullptr);
    auto *design = dynamic_cast<CBoxDesign *>(made.Get());
    XPtr<CDesignList> list;
    CDesignItem *item = nullptr;
    // The lists of a ruled design hold easy designs, made empty and given their kind.
    if (design && design->FindList(CDesignList::defaultListId, &list)) {
        XPtr<CDataUnknown> easy =
            project.CreateObject(list.Get(), ciEasyDesign, xpBoxStyle, nullptr);
        item = dynamic_cast<CDesignItem *>(easy.Get());
    }
    const std::int32_t kind = xpBoxStyle;
    const std::int32_t defined = CBoxStyle::AllMembers;
    if (item) {
        item->SetFieldValue(CDesignItem::kindTag, &kind, 0);
        item->SetFieldValue(CDesignItem::membersTag, &defined, 0);
    }
    project.CloseStep(0, false);
    return item; // its list holds it
}

TEST(DesignRuleNotice, OnlyTheProjectsRuleItemReachesTheChartsOfTheFirstScenario)
{
    SubChartProject model;
    XPtr<ChartNode> profile = AddNode(model.project.Get(), ciProfile, 2);
    ASSERT_TRUE(profile);
    struct Case
    {
        const char *what;
        CDataUnknown *ruleHolder;
        int chartNotice;
    };
    const Case cases[] = {
        {"a rule item of the project", model.project.Get(), 8192},
        {"a rule item held elsewhere", profile.Get(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XPtr<ChartNode> ruleItem = AddNode(c.ruleHolder, ciClampingItem, -1);
        ASSERT_TRUE(ruleItem);
        CDesignItem *item = RuledBoxLook(*model.project, ruleItem.Get());
        ASSERT_TRUE(item);
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        look.m_background.m_type = bkSimple;
        look.m_background.m_color = 0x00AA00;
        model.project->OpenStep(1, 2, true);
        item->SetProp(&look);
        XUpdator *update = model.project->FinishStep();
        ASSERT_NE(update, nullptr);
        XPropAuto<CBoxStyleProp> now(CBoxStyle::mBackground);
        item->GetProp(&now, false);
        ASSERT_EQ(now.m_background.m_color, 0x00AA00u) << "the design changed";
        // The step's end resets the rule caches the first notice asks for and clears its bit.
        EXPECT_EQ(update->GetClassFlags(ciChart) & 8192, c.chartNotice);
        EXPECT_EQ(update->GetClassFlags(ciBoxDesign) & 4, 0) << "a ruled design says no more";
    }
}

} // namespace kvx::test::DesignRuleNoticeTest
