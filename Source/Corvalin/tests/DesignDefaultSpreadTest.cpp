// One look spread over a chart's design defaults and boxes: the kinds a box shows reach every
// box without child boxes (and the box it is linked to), other kinds only the designs; a look
// that defines nothing changes nothing; a line style's members 0x41 go to the box's line
// formats alone; the property's mask is as it was afterwards; the whole spread is one step.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignDefaultSpread.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::DesignDefaultSpreadTest {

class DesignDefaultSpread : public ChartContentFixture
{
protected:
    static std::uint32_t ShadowColour(CDataUnknown *object)
    {
        XPropAuto<CLineShadowProp> shadow(CShadowStyle::mColor);
        if (!object || !object->GetProp(&shadow, false) ||
            !(shadow.GetMembers() & CShadowStyle::mColor))
            return 0xFFFFFFFFu;
        return shadow.m_color;
    }
    static std::uint32_t TextColour(CDataUnknown *object)
    {
        XPropAuto<CTextStyleProp> text(CTextStyle::mColor);
        if (!object || !object->GetProp(&text, false) || !(text.GetMembers() & CTextStyle::mColor))
            return 0xFFFFFFFFu;
        return text.m_color;
    }
    /// The text colours of the design items of a design map, list by list.
    static std::vector<std::uint32_t> TextColours(CDataUnknown *map)
    {
        std::vector<std::uint32_t> colours;
        XPtr<XIterator> lists;
        map->GetChildren(ciDesignList, &lists);
        XPtr<XObj> list;
        while (lists && lists->Next(list)) {
            XPtr<CDesignItem> item;
            if (auto *own = dynamic_cast<CDesignList *>(list->AsDataUnknown());
                own && own->FindItem(xpTextStyle, &item) && item)
                colours.push_back(TextColour(item.Get()));
        }
        return colours;
    }
    CDataUnknown *ProjectMap(int id)
    {
        XPtr<XObj> map;
        return Project().FindChild(ciDesignMap, id, &map) && map ? map->AsDataUnknown() : nullptr;
    }
    /// The colours of the line shadows of the boxes of the grown tree, leaves and managers.
    std::vector<std::uint32_t> BoxColours(const std::vector<int> &ids)
    {
        std::vector<std::uint32_t> colours;
        for (int id : ids)
            colours.push_back(ShadowColour(Box(id)));
        return colours;
    }
};

TEST_F(DesignDefaultSpread, ALineShadowReachesEveryBoxWithoutChildrenAndItsLinkedBoxInOneStep)
{
    const int manager = Add(Top());
    const int first = Add(manager);
    const int second = Add(manager);
    const int leaf = Add(first);
    ASSERT_NE(leaf, -1);
    ASSERT_NE(CreateSubChart(second), nullptr);
    const std::vector<int> leaves{leaf, second};
    const std::vector<int> managers{Top(), manager, first};
    const std::vector<std::uint32_t> leavesBefore = BoxColours(leaves);
    const std::vector<std::uint32_t> managersBefore = BoxColours(managers);

    // A whole shadow: a box without a line shadow of its own takes no partial one.
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_color = 0x00123456u;
    shadow.m_offsetX = 0.05;
    shadow.m_style = ssDrop;
    Step([&] { kvxutils::SetChartDefault(&Chart(), &shadow, true); });
    EXPECT_EQ(shadow.GetMembers(), CShadowStyle::AllMembers);
    for (std::uint32_t colour : BoxColours(leaves))
        EXPECT_EQ(colour, 0x00123456u);
    EXPECT_EQ(ShadowColour(Box(second)->Partner()), 0x00123456u) << "the linked box too";
    EXPECT_EQ(BoxColours(managers), managersBefore) << "boxes with children keep their look";

    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(BoxColours(leaves), leavesBefore);
}

TEST_F(DesignDefaultSpread, NothingDefinedChangesNothingAndOtherKindsStayInTheDesigns)
{
    const int leaf = Add(Top());
    const std::uint32_t before = ShadowColour(Box(leaf));
    XPropAuto<CLineShadowProp> empty(0);
    empty.m_color = 0x00ABCDEFu;
    Step([&] { kvxutils::SetChartDefault(&Chart(), &empty, true); });
    EXPECT_EQ(ShadowColour(Box(leaf)), before);

    // A text style is no look of a box's own: the designs may take it, no box does.
    const std::uint32_t boxTextBefore = TextColour(Box(leaf));
    XPropAuto<CTextStyleProp> text(CTextStyle::mColor);
    text.m_color = 0x00ABCDEFu;
    Step([&] { kvxutils::SetChartDefault(&Chart(), &text, true); });
    EXPECT_EQ(TextColour(Box(leaf)), boxTextBefore);
    EXPECT_EQ(text.GetMembers(), CTextStyle::mColor);
    kvxutils::SetChartDefault(nullptr, &text, true);
    kvxutils::SetChartDefault(&Chart(), nullptr, true);
}

TEST_F(DesignDefaultSpread, ALineStylesFormatMembersGoToLineFormatsAloneAndTheMaskComesBack)
{
    const int leaf = Add(Top());
    XPropAuto<CLineStyleProp> line(0x41);
    XPropAuto<CLineStyleProp> before(CLineStyle::AllMembers);
    Box(leaf)->GetProp(&before, false);
    Step([&] { kvxutils::SetChartDefault(&Chart(), &line, false); });
    EXPECT_EQ(line.GetMembers(), 0x41);
    XPropAuto<CLineStyleProp> after(CLineStyle::AllMembers);
    Box(leaf)->GetProp(&after, false);
    EXPECT_TRUE(after.EqualMembers(before)) << "the box itself takes an empty mask";
}

TEST_F(DesignDefaultSpread, AProjectDefaultReachesTheFieldCategoryAndDrawingDefaultsInOneStep)
{
    CDataUnknown *categories = ProjectMap(ciProject);
    CDataUnknown *drawings = ProjectMap(ciDrawing);
    ASSERT_NE(categories, nullptr);
    ASSERT_NE(drawings, nullptr);
    const std::vector<std::uint32_t> categoriesBefore = TextColours(categories);
    const std::vector<std::uint32_t> drawingsBefore = TextColours(drawings);
    ASSERT_FALSE(categoriesBefore.empty());
    ASSERT_FALSE(drawingsBefore.empty());
    XPropAuto<CTextStyleProp> text(CTextStyle::mColor);
    text.m_color = 0x00FEDCBAu;
    Step([&] { kvxutils::SetProjectDefault(&Project(), &text); });
    for (std::uint32_t colour : TextColours(categories))
        EXPECT_EQ(colour, 0x00FEDCBAu);
    for (std::uint32_t colour : TextColours(drawings))
        EXPECT_EQ(colour, 0x00FEDCBAu);
    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(TextColours(categories), categoriesBefore);
    EXPECT_EQ(TextColours(drawings), drawingsBefore);
    kvxutils::SetProjectDefault(nullptr, &text);
    kvxutils::SetProjectDefault(&Project(), nullptr);
}

} // namespace kvx::test::DesignDefaultSpreadTest
