// The default looks a chart offers by kind: the project's drawing defaults and the level-0 box
// item handed to a sink, and changes given to the items of the box designs, of the sub-chart
// design and of the drawing defaults as undoable commands, only where an item holds the kind.

#include "Corvalin/BoxDesigns/ChartDefaults.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XIterator.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ChartDefaultsTest {

using sub_chart_test::OwnedDesignItem;
using sub_chart_test::SubChartDesignOf;
using sub_chart_test::SubChartProject;

class KeptLooks final : public IXPropSink
{
public:
    bool analyze(XProperty *property) override
    {
        looks.emplace_back(property);
        return true;
    }
    std::vector<XPtr<XProperty>> looks;
};

class KindsOnly final : public IXPropSelector, public CObj
{
public:
    explicit KindsOnly(std::vector<EXProperty> kinds)
        : m_kinds(std::move(kinds))
    {
        AddRef(); // lives on the stack
    }
    int getPropIds(const EXProperty *&ids) override
    {
        ids = m_kinds.empty() ? nullptr : m_kinds.data();
        return static_cast<int>(m_kinds.size());
    }

private:
    std::vector<EXProperty> m_kinds;
};

std::uint32_t BorderOf(XProperty *look)
{
    auto *box = dynamic_cast<CBoxStyle *>(look);
    return box && (box->m_members & CBoxStyle::mBorderColor) ? box->m_borderColor : 0xDEADu;
}

class ChartDefaultsFixture : public ::testing::Test
{
protected:
    CDesignMap *BoxDesign(int level)
    {
        CDoingScope step(model.project.Get());
        XPtr<XChBoxDesign> design;
        model.chart->GetBoxDesign(level, &design);
        return dynamic_cast<CDesignMap *>(design.Get()); // the chart holds it
    }
    static XPropAuto<CBoxStyleProp> Border(std::uint32_t color)
    {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBorderColor);
        look.m_borderColor = color;
        return look;
    }
    static std::uint32_t BorderIn(CDesignItem *item)
    {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBorderColor);
        return item && item->GetProp(&look, false) ? BorderOf(&look) : 0xDEADu;
    }
    long UndoSteps()
    {
        XPtr<XIterator> steps;
        model.project->GetUndoSteps(&steps);
        return steps ? steps->Count() : 0;
    }

    SubChartProject model;
    CChartDefaults defaults{*model.chart};
};

TEST_F(ChartDefaultsFixture, DrawingDefaultsOfATypeReachTheSinkAsTheFilterLetsThem)
{
    XPropAuto<CBoxStyleProp> look = Border(0x123456);
    ASSERT_NE(model.StoreDrawingDefault(CDrawing::typeBox, look), nullptr);
    XPropAuto<CLineStyleProp> line(0);
    ASSERT_NE(model.StoreDrawingDefault(CChartDefaults::allDrawings, line), nullptr);

    // A new project's box drawings start with one look per kind of their type.
    const int *boxKinds = nullptr;
    const int boxCount = XGetDrawingPropIds(&boxKinds, CDrawing::typeBox);
    KeptLooks all;
    defaults.EnumDrawingDefaultProps(CDrawing::typeBox, &all, nullptr);
    ASSERT_EQ(all.looks.size(), static_cast<std::size_t>(boxCount));
    std::uint32_t border = 0xDEADu;
    for (const XPtr<XProperty> &each : all.looks) {
        EXPECT_NE(std::find(boxKinds, boxKinds + boxCount, each->GetPropId()), boxKinds + boxCount);
        if (each->GetPropId() == xpBoxStyle)
            border = BorderOf(each.Get());
    }
    EXPECT_EQ(border, 0x123456u);

    KeptLooks filtered;
    KindsOnly lines({xpLineStyle});
    defaults.EnumDrawingDefaultProps(CDrawing::typeBox, &filtered, &lines);
    EXPECT_TRUE(filtered.looks.empty()) << "box drawings have no line look";

    KeptLooks none;
    defaults.EnumDrawingDefaultProps(CDrawing::typeLineLabel + 1, &none, nullptr);
    EXPECT_TRUE(none.looks.empty()) << "no defaults for a type that does not exist";

    KeptLooks auxLines;
    KindsOnly lineOnly({xpLineStyle});
    defaults.EnumAllDrawingDefaultProps(&auxLines, &lineOnly);
    ASSERT_EQ(auxLines.looks.size(), 1u);
    EXPECT_EQ(auxLines.looks.front()->GetPropId(), xpLineStyle);
}

TEST_F(ChartDefaultsFixture, BoxDefaultsComeFromTheLevelZeroDesignMadeWhenMissing)
{
    ASSERT_FALSE(model.chart->FindChild(ciBoxDesign, 0, nullptr));
    KeptLooks first;
    defaults.EnumBoxDefaultProps(&first, nullptr);
    ASSERT_TRUE(model.chart->FindChild(ciBoxDesign, 0, nullptr));

    CDesignItem *item = OwnedDesignItem(BoxDesign(0), CDesignList::defaultListId, xpBoxStyle);
    ASSERT_NE(item, nullptr);
    XPropAuto<CBoxStyleProp> look = Border(0x00AA00);
    {
        CDoingScope step(model.project.Get());
        item->SetProp(&look);
    }
    KeptLooks looks;
    defaults.EnumBoxDefaultProps(&looks, nullptr);
    std::uint32_t border = 0;
    for (const XPtr<XProperty> &each : looks.looks)
        border = each->GetPropId() == xpBoxStyle ? BorderOf(each.Get()) : border;
    EXPECT_EQ(border, 0x00AA00u);
}

TEST_F(ChartDefaultsFixture, DesignFieldLooksReachTheBoxItemsOfTheLevelsAskedAsOneStep)
{
    CDesignItem *level0 = OwnedDesignItem(BoxDesign(0), CDesignList::defaultListId, xpBoxStyle);
    CDesignItem *level2 = OwnedDesignItem(BoxDesign(2), CDesignList::defaultListId, xpBoxStyle);
    ASSERT_TRUE(level0 && level2);
    const std::uint32_t before0 = BorderIn(level0);
    const std::uint32_t before2 = BorderIn(level2);

    XPropAuto<CBoxStyleProp> red = Border(0x0000FF);
    const long steps = UndoSteps();
    EXPECT_TRUE(defaults.SetDesignFieldProp(2, CChartDefaults::wholeBox, &red));
    EXPECT_EQ(BorderIn(level2), 0x0000FFu);
    EXPECT_EQ(BorderIn(level0), before0) << "only the level asked";

    XPropAuto<CBoxStyleProp> blue = Border(0xFF0000);
    EXPECT_TRUE(
        defaults.SetDesignFieldProp(CChartDefaults::everyLevel, CChartDefaults::wholeBox, &blue));
    EXPECT_EQ(BorderIn(level0), 0xFF0000u);
    EXPECT_EQ(BorderIn(level2), 0xFF0000u);
    EXPECT_EQ(UndoSteps(), steps + 2);
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(BorderIn(level0), before0);
    EXPECT_EQ(BorderIn(level2), before2);
}

TEST_F(ChartDefaultsFixture, DesignFieldLooksOfKindsTheItemCannotHoldAreRefused)
{
    CDesignItem *level0 = OwnedDesignItem(BoxDesign(0), CDesignList::defaultListId, xpBoxStyle);
    ASSERT_NE(level0, nullptr);
    const long steps = UndoSteps();
    XPropAuto<CTextStyleProp> text(CTextStyle::mFaceName);
    XPropAuto<CBoxStyleProp> box = Border(0x0000FF);
    constexpr int noSuchField = 4711;
    EXPECT_FALSE(defaults.SetDesignFieldProp(0, CChartDefaults::wholeBox, &text));
    EXPECT_FALSE(defaults.SetDesignFieldProp(0, noSuchField, &box));
    EXPECT_FALSE(defaults.SetDesignFieldProp(0, CChartDefaults::wholeBox, nullptr));
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_NE(BorderIn(level0), 0x0000FFu);
}

TEST_F(ChartDefaultsFixture, SubChartDesignAndDrawingDefaultsAnswerWhetherAnItemTookTheLook)
{
    CDesignItem *subChartBox = OwnedDesignItem(SubChartDesignOf(model.chart.Get()), -1, xpBoxStyle);
    ASSERT_NE(subChartBox, nullptr);
    XPropAuto<CBoxStyleProp> stored = Border(0x111111);
    CDesignItem *drawingBox = model.StoreDrawingDefault(CDrawing::typeBox, stored);
    ASSERT_NE(drawingBox, nullptr);

    XPropAuto<CBoxStyleProp> look = Border(0x00FFFF);
    XPropAuto<CTextStyleProp> text(CTextStyle::mFaceName);
    struct Case
    {
        const char *what;
        bool (CChartDefaults::*set)(int, XProperty *);
        int which;
        XProperty *property;
        bool answer;
    };
    const Case cases[] = {
        {"the sub-chart's box look", &CChartDefaults::SetSubChartDesignProp, -1, &look, true},
        {"a kind the sub-chart has none of", &CChartDefaults::SetSubChartDesignProp, -1, &text,
         false},
        {"a title type's text look", &CChartDefaults::SetSubChartDesignProp, 3, &text, true},
        {"a kind a title type has none of", &CChartDefaults::SetSubChartDesignProp, 3, &look,
         false},
        {"no such title type", &CChartDefaults::SetSubChartDesignProp, 7, &look, false},
        {"the box drawings' look", &CChartDefaults::SetDrawingDefaultProp, CDrawing::typeBox, &look,
         true},
        {"a kind box drawings have none of", &CChartDefaults::SetDrawingDefaultProp,
         CDrawing::typeBox, &text, false},
        {"a kind line drawings have none of", &CChartDefaults::SetDrawingDefaultProp,
         CDrawing::typeLine, &look, false},
        {"a type that does not exist", &CChartDefaults::SetDrawingDefaultProp,
         CDrawing::typeLineLabel + 1, &look, false},
    };
    for (const Case &row : cases)
        EXPECT_EQ((defaults.*row.set)(row.which, row.property), row.answer) << row.what;
    EXPECT_EQ(BorderIn(subChartBox), 0x00FFFFu);
    EXPECT_EQ(BorderIn(drawingBox), 0x00FFFFu);
}

} // namespace kvx::test::ChartDefaultsTest
