// A picture's look kept as the default for new objects, as Box Properties hands it to the
// select tool with "Default for new objects" ticked, on a designed organisation whose boxes
// show their fields and every ninth its photo: every box design of the chart keeps the look
// for the picture field (made where a design had no item for it), in one step "Change
// properties, Change default properties" that one undo takes back whole. Kept as text
// defaults only, the picture's look is no default.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "ModelChangeSupport.h"
#include "PictureFieldToolSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/SelectController.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::PictureDefaultsTest {

using picturetool::PictureFieldTool;

class PictureDefaults : public PictureFieldTool
{
protected:
    /// How many of the chart's box designs keep a hairline frame for the picture field, of
    /// how many designs.
    std::pair<int, int> FramedDesigns()
    {
        CFieldDef *picture = org.generator->Fields().Fields()[COrgFields::designedPictureField];
        auto *chart = dynamic_cast<CChart *>(org.generator->Charts().front());
        int framed = 0, designs = 0;
        XPtr<XIterator> all;
        if (!chart || !picture)
            return {-1, -1};
        chart->GetChildren(ciBoxDesign, &all);
        for (XPtr<XObj> element; all && all->Next(element);) {
            CDesignMap *design = CDesignMap::Of(element.Get());
            if (!design)
                continue;
            ++designs;
            XPtr<CDesignList> list;
            XPtr<CDesignItem> item;
            XPropAuto<CImageStyleProp> look(CZtImageStyle::mFrameStyle);
            if (design->FindList(int(picture->CDataTNamed::GetId()), &list) && list &&
                list->FindItem(xpImageStyle, &item) && item &&
                item->GetProp(&look, false) &&
                (look.m_members & CZtImageStyle::mFrameStyle) && look.m_frameStyle == brHairline)
                ++framed;
        }
        return {framed, designs};
    }
    /// The frame of the picture the selected box shows; -1 for none.
    int SelectedFrame()
    {
        CZtImageStyle style(CZtImageStyle::AllMembers);
        return Picture(pictured[0]) && Picture(pictured[0])->GetImageStyle(style)
                   ? style.m_frameStyle
                   : -1;
    }
    /// The select tool given a hairline frame with `flags`, as the box sheet hands it over.
    bool Give(int flags)
    {
        auto *tool = dynamic_cast<CSelectController *>(view->Viewport().GetController());
        EXPECT_NE(tool, nullptr);
        if (!tool)
            return false;
        CStdPropList list;
        XPropAuto<CImageStyleProp> frame(CZtImageStyle::mFrameStyle);
        frame.m_frameStyle = brHairline;
        list.StoreDuplicateOf(&frame);
        list.SetFlags(flags);
        const bool applied = tool->SetStdPropList(&list);
        list.Clear();
        QApplication::processEvents();
        return applied;
    }
};

class CGatheredKinds final : public IXPropSink
{
public:
    bool analyze(XProperty *property) override
    {
        if (property)
            kinds.insert(int(property->GetPropId()));
        return property != nullptr;
    }
    std::set<int> kinds;
};

TEST_F(PictureDefaults, TheSelectToolGathersThePictureLookOfASelectedBoxShowingAPicture)
{
    selectClick(*view, Body(pictured[0]));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    CGatheredKinds gathered;
    view->Viewport().GetController()->EnumProps(&gathered, nullptr);
    EXPECT_TRUE(gathered.kinds.count(int(xpBoxStyle))) << "the box's own look";
    EXPECT_TRUE(gathered.kinds.count(int(xpImageStyle))) << "the look of the picture it shows";
}

TEST_F(PictureDefaults, APicturesLookKeptAsBoxDefaultIsThePictureFieldsDefaultOfEveryDesign)
{
    struct Case
    {
        const char *name;
        int flags;
        bool kept;
    };
    using S = CSelectController;
    const Case cases[] = {
        {"box defaults", S::scopeSelection | S::flagAsDefaults | S::flagBoxDefaults, true},
        {"every default", S::scopeSelection | S::flagAsDefaults, true},
        {"text defaults only", S::scopeSelection | S::flagAsDefaults | S::flagTextDefaults, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        selectClick(*view, Body(pictured[0]));
        QApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
        const auto [before, designs] = FramedDesigns();
        if (!c.kept) {
            const long steps = org.UndoCount();
            Give(c.flags);
            EXPECT_EQ(FramedDesigns().first, 0) << "no design keeps the frame";
            while (org.UndoCount() > steps)
                ASSERT_TRUE(org.Model().Undo());
            continue;
        }
        modelchanges::ExpectOneStepBackAndForth(
            org, QStringLiteral("Change properties, Change default properties"),
            [&] {
                return Give(c.flags) && FramedDesigns().first == designs &&
                       SelectedFrame() == int(brHairline);
            });
        EXPECT_EQ(FramedDesigns().first, designs) << "after redo";
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        EXPECT_EQ(FramedDesigns().first, 0) << "one undo takes the default back";
        EXPECT_NE(SelectedFrame(), int(brHairline)) << "and the picture's frame";
    }
}

} // namespace kvx::test::PictureDefaultsTest
