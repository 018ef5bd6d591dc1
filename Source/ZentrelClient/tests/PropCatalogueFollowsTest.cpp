// The global property catalogue in the program's own window on a designed chart: a selection
// made in the chart view reaches it (the view's select tool its agent, the box, its text and
// its line active; nothing active for empty paper), not a private catalogue; a border colour
// written through its editing interface changes both selected boxes in one undoable step; given
// to every box of the chart, it changes all of them in one step with the selection kept and the
// chart only painted again (not laid out), and one Undo takes every colour back.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "ProgramFrameTestSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "UndoStepsSupport.h"
#include "Widgora/PropInfo/XPropAttr.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::PropCatalogueFollowsTest {

class PropCatalogueFollows : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<XPtr<XChPosition>> *>(data)->emplace_back(
                        node->GetRecord());
            },
            7, &positions);
        ASSERT_GE(positions.size(), 3u);
    }
    void TearDown() override
    {
        positions.clear();
        CProgramFrameFixture::TearDown();
    }
    /// The box of `position` selected as a click (alone) or a Ctrl+click (added) selects it.
    void Select(XChPosition *position, bool alone)
    {
        view->SetActiveElement(CControllerChart::FindBox(view, position), alone, true, true, true);
        QCoreApplication::processEvents();
    }
    /// The border colour the box of `position` is drawn with.
    static std::uint32_t BorderColor(XChPosition *position)
    {
        auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(position));
        XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
        return proped && proped->GetProp(true, &box) ? box.m_borderColor : 0xDEADu;
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }

    CZentrelView *view = nullptr;
    std::vector<XPtr<XChPosition>> positions;
};

TEST_F(PropCatalogueFollows, TheViewsSelectionReachesTheGlobalCatalogueNotAPrivateOne)
{
    CXPropInfo *global = CXPropInfo::getGlobalPropInfo();
    ASSERT_NE(global, nullptr);
    CXPropInfo priv;
    priv.Attach(app.get(), false); // even registered, a private catalogue ignores the notices
    view->ClearSelection(true, true, false);
    QCoreApplication::processEvents();
    Select(positions[0].Get(), true);
    Select(positions[1].Get(), false);

    EXPECT_EQ(global->getPropAgent(), static_cast<IXPropAgent *>(view->Viewport().GetController()));
    EXPECT_EQ(priv.getPropAgent(), nullptr);
    const QStringList active = global->activeCategoryNames();
    for (const char *name : {"box", "text", "line"})
        EXPECT_TRUE(active.contains(QLatin1String(name))) << name << ": " << active.join(' ').toStdString();
    EXPECT_TRUE(global->getText());
    EXPECT_NE(global->getBorderColor(), nullptr);

    view->ClearSelection(true, true, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(global->activeCategoryNames().isEmpty())
        << "empty paper: " << global->activeCategoryNames().join(' ').toStdString();
    EXPECT_EQ(global->getBorderColor(), nullptr);
    EXPECT_FALSE(global->getText());
    priv.Detach();
}

TEST_F(PropCatalogueFollows, ABorderColourWrittenThroughTheCatalogueIsOneUndoableStepOnBothBoxes)
{
    CXPropInfo *global = CXPropInfo::getGlobalPropInfo();
    ASSERT_NE(global, nullptr);
    Select(positions[0].Get(), true);
    Select(positions[1].Get(), false);
    const std::uint32_t untouched = BorderColor(positions[2].Get());
    const std::uint32_t before[] = {BorderColor(positions[0].Get()), BorderColor(positions[1].Get())};
    CXPropAttr *borderColor = global->getBorderColor();
    ASSERT_NE(borderColor, nullptr);
    const std::uint32_t chosen = before[0] == 0x3366CCu ? 0x00AA11u : 0x3366CCu;

    const long steps = Steps();
    XPtr<CBoxStyleProp> value(new CBoxStyleProp);
    value->SetMembers(CBoxStyle::mBorderColor);
    value->m_borderColor = chosen;
    ASSERT_TRUE(borderColor->setValue(*value));
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(BorderColor(positions[0].Get()), chosen);
    EXPECT_EQ(BorderColor(positions[1].Get()), chosen);
    EXPECT_EQ(BorderColor(positions[2].Get()), untouched) << "an unselected box keeps its own";
    ASSERT_NE(global->getBorderColor(), nullptr);
    EXPECT_FALSE(global->getBorderColor()->isDoubtful()) << "both boxes agree now";

    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(BorderColor(positions[0].Get()), before[0]);
    EXPECT_EQ(BorderColor(positions[1].Get()), before[1]);
}

TEST_F(PropCatalogueFollows, ABorderColourGivenToEveryBoxIsOneStepThatKeepsTheSelectionAndUndoTakesItBack)
{
    CXPropInfo *global = CXPropInfo::getGlobalPropInfo();
    ASSERT_NE(global, nullptr);
    for (std::size_t i = 0; i < positions.size(); ++i)
        Select(positions[i].Get(), i == 0);
    std::vector<std::uint32_t> before;
    for (const XPtr<XChPosition> &position : positions)
        before.push_back(BorderColor(position.Get()));
    CXPropAttr *borderColor = global->getBorderColor();
    ASSERT_NE(borderColor, nullptr);
    const std::uint32_t chosen = before[0] == 0x3366CCu ? 0x00AA11u : 0x3366CCu;
    const long steps = Steps();
    IElementHost *chart = CControllerChart::Elements(view);
    ASSERT_NE(chart, nullptr);
    const std::uint32_t runs = chart->RunState().GetLayoutGeneration();

    XPtr<CBoxStyleProp> value(new CBoxStyleProp);
    value->SetMembers(CBoxStyle::mBorderColor);
    value->m_borderColor = chosen;
    ASSERT_TRUE(borderColor->setValue(*value));
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    for (const XPtr<XChPosition> &position : positions)
        EXPECT_EQ(BorderColor(position.Get()), chosen);
    EXPECT_EQ(view->GetSelection()->GetCount(), int(positions.size())) << "the selection is kept";
    EXPECT_EQ(chart->RunState().GetLayoutGeneration(), runs)
        << "colours alone are painted again, the chart is not laid out";

    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(BorderColor(positions[i].Get()), before[i]) << "box " << i;
}

} // namespace kvx::test::PropCatalogueFollowsTest
