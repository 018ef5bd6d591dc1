// A label made for an object of a chart with the project's label defaults: bound to the object,
// of the label type, its drawing style's options set, its text style the defaults', and all of
// it one undoable step; nothing without a chart or an object.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/StyleKinds.h"

#include <gtest/gtest.h>

namespace kvx::test::LabelCreationTest {

class LabelCreation : public ChartContentFixture
{
protected:
    static XObj *AsObj(CDataUnknown *object) { return static_cast<XDataUnknown *>(object); }
    /// The label defaults' design item of `kind`; null when the defaults hold none.
    XPtr<CDesignItem> LabelDefault(EXProperty kind)
    {
        XPtr<XObj> found;
        XPtr<CDesignList> list;
        XPtr<CDesignItem> item;
        if (Project().FindChild(ciDesignMap, ciDrawing, &found) && found)
            if (auto *map = dynamic_cast<CDesignMap *>(found->AsDataUnknown()))
                if (map->FindList(CDrawing::typeLineLabel, &list) && list)
                    list->FindItem(kind, &item);
        return item;
    }
};

TEST_F(LabelCreation, ALabelBoundToABoxTakesTheLabelDefaultsInOneStep)
{
    const int id = Add(Top());
    CPosition *box = Box(id);
    const std::size_t drawingsBefore = Chart().BoundDrawings().size();
    XPtr<CDesignItem> textDefault = LabelDefault(xpTextStyle);
    ASSERT_TRUE(textDefault) << "a new project's label defaults hold a text style";
    // The defaults get a colour of their own, so that the label shows it took them.
    {
        XPropAuto<CTextStyleProp> colour(CTextStyle::mColor);
        colour.m_color = 0x00224466u;
        Step([&] { textDefault->SetProp(&colour); });
    }
    CDrawing *label = nullptr;
    Step([&] { label = kvxutils::CreateLabel(AsObj(box), CDrawing::bindBox, &Chart()); });
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Type(), CDrawing::typeLineLabel);
    EXPECT_EQ(label->Anchor(), box);
    EXPECT_EQ(Chart().BoundDrawings().size(), drawingsBefore + 1);
    XPropAuto<CTextStyleProp> text(CTextStyle::mColor);
    ASSERT_TRUE(label->GetProp(&text, false));
    EXPECT_EQ(text.m_color, 0x00224466u);
    XPtr<CDesignItem> drawingDefault = LabelDefault(xpDrawingStyle);
    ASSERT_TRUE(drawingDefault);
    XPropAuto<CDrawingStyleProp> defaults(0);
    ASSERT_TRUE(drawingDefault->GetProp(&defaults, false));
    ASSERT_EQ(defaults.GetMembers() & (CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2),
              CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2);
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2);
    ASSERT_TRUE(label->GetProp(&style, false));
    EXPECT_EQ(style.m_options1, kvxutils::labelOptions1);
    EXPECT_EQ(style.m_options2, kvxutils::labelOptions2);

    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(Chart().BoundDrawings().size(), drawingsBefore) << "the label goes in one step";
}

TEST_F(LabelCreation, NoChartOrNoObjectMakesNothing)
{
    const std::size_t drawingsBefore = Chart().BoundDrawings().size();
    EXPECT_EQ(kvxutils::CreateLabel(AsObj(Box(Top())), CDrawing::bindBox, nullptr), nullptr);
    EXPECT_EQ(kvxutils::CreateLabel(nullptr, CDrawing::bindBox, &Chart()), nullptr);
    EXPECT_EQ(Chart().BoundDrawings().size(), drawingsBefore);
}

} // namespace kvx::test::LabelCreationTest
