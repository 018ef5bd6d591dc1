// The copier of a sub-chart's look takes the sub-chart style, box style and shadow style of one
// sub-chart onto another and wants no other kind; the kind selector it is built on answers
// exactly the kinds it was made with.

#include "CopyChartProject.h"
#include "Corvalin/Model/PropSelectorIntersect.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Copy/SubChartPropCopier.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::SubChartPropCopierTest {

using copy_chart_project::BuildBranch;
using copy_chart_project::ChartProject;

TEST(PropSelectorIntersect, AnswersTheKindsItWasMadeWith)
{
    const EXProperty kinds[] = {xpBranchLayout, xpSpacingStyle, static_cast<EXProperty>(18)};
    kvxPropSelector::CIntersect three(3, kinds);
    kvxPropSelector::CIntersect none(0, kinds);
    const EXProperty *ids = nullptr;
    ASSERT_EQ(three.getPropIds(ids), 3);
    EXPECT_EQ(std::vector<EXProperty>(ids, ids + 3), std::vector<EXProperty>(kinds, kinds + 3));
    EXPECT_EQ(none.getPropIds(ids), 0);
    EXPECT_EQ(ids, nullptr);
    for (int kind : {16, 17, 18, 19, 0}) {
        EXPECT_EQ(three.hasPropId(static_cast<EXProperty>(kind)), kind >= 16 && kind <= 18) << kind;
        EXPECT_FALSE(none.hasPropId(static_cast<EXProperty>(kind))) << kind;
    }
}

TEST(SubChartPropCopier, CopiesTheSubChartBoxAndShadowStylesOnly)
{
    ChartProject model;
    ASSERT_NE(model.root, nullptr);
    BuildBranch(model, model.LineFormat(2));
    XPtr<CDataUnknown> made[2];
    {
        CDoingScope step(model.project.Get());
        made[0] = model.project->CreateObject(model.chart, ciSubChart, 12, nullptr);
        made[1] = model.project->CreateObject(model.chart, ciSubChart, 11, nullptr);
    }
    auto *from = dynamic_cast<CSubChart *>(made[0].Get());
    auto *to = dynamic_cast<CSubChart *>(made[1].Get());
    ASSERT_TRUE(from && to);

    {
        CDoingScope step(model.project.Get());
        const std::uint32_t options = 2;
        from->SetFieldValue(CSubChart::optionsTag, &options, 0);
        XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
        fill.m_background.m_type = bkSimple;
        fill.m_background.m_color = 0x123456;
        from->SetProp(&fill);
    }
    ASSERT_NE(to->Options(), 2u);

    CSubChartPropCopier look;
    const EXProperty *ids = nullptr;
    ASSERT_EQ(look.getPropIds(ids), 3);
    EXPECT_EQ(std::vector<EXProperty>(ids, ids + 3),
              (std::vector<EXProperty>{xpSubChartStyle, xpBoxStyle, xpBoxShadow}));
    for (int kind = 0; kind < propKindCount; ++kind)
        EXPECT_EQ(look.hasPropId(static_cast<EXProperty>(kind)),
                  kind == xpSubChartStyle || kind == xpBoxStyle || kind == xpBoxShadow)
            << kind;
    look.propcpy(static_cast<XObject *>(to), static_cast<XObject *>(from), nullptr);

    EXPECT_EQ(to->Options(), 2u) << "sub-chart style";
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    ASSERT_TRUE(to->GetBoxStyle(fill));
    EXPECT_EQ(fill.m_background.m_type, bkSimple) << "box style";
    EXPECT_EQ(fill.m_background.m_color, 0x123456u);
}

} // namespace kvx::test::SubChartPropCopierTest
