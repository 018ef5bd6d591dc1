// The property catalogue of the format sheets and its property lists: the catalogue holds one
// agent with one reference and never changes agents while one of them is busy; a list made
// over the catalogue holds what the agent's objects share (a copy, or the catalogue's own
// merged property); a tool switch has the catalogue forget the tool it replaces.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropAgent.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "EditingToolsSupport.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::PropertyCatalogueTest {

/// An edit copy owning line properties, as a dialog's would: it hands them out and records
/// what it was given to apply.
class CLineCopy final : public IXPropAgent, public CObj
{
public:
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override
    {
        for (const XPtr<CLineStyleProp> &line : lines)
            if (!selector || selector->hasPropId(xpLineStyle))
                sink->analyze(line.Get());
    }
    bool IsBusy() override { return busy; }
    bool SetXProp(XProperty *) override { return false; }
    bool SetStdPropList(CStdPropList *list) override
    {
        applied = list ? list->Size() : -1;
        return list != nullptr;
    }
    void AddLine(std::uint32_t color, double width)
    {
        XPtr<CLineStyleProp> line(new CLineStyleProp);
        line->SetMembers(CLineStyle::mColor | CLineStyle::mWidth);
        line->m_color = color;
        line->m_width = width;
        lines.push_back(line);
    }

    std::vector<XPtr<CLineStyleProp>> lines;
    bool busy = false;
    long applied = 0;
};

/// An agent made as the program makes one: counted, the creator's reference held here.
XPtr<CLineCopy> makeAgent()
{
    return XPtr<CLineCopy>(new CLineCopy);
}

TEST(PropertyCatalogue, OneAgentIsHeldAndNoneChangesWhileOneIsBusy)
{
    CXPropInfo catalogue;
    XPtr<CLineCopy> first = makeAgent();
    XPtr<CLineCopy> second = makeAgent();
    const long alone = first->refCount();
    catalogue.setPropAgent(first.Get());
    EXPECT_EQ(catalogue.getPropAgent(), first.Get());
    EXPECT_EQ(first->refCount(), alone + 1) << "one reference of the catalogue's";

    first->busy = true;
    catalogue.setPropAgent(second.Get());
    EXPECT_EQ(catalogue.getPropAgent(), first.Get()) << "the busy agent stays";
    first->busy = false;
    second->busy = true;
    catalogue.setPropAgent(second.Get());
    EXPECT_EQ(catalogue.getPropAgent(), first.Get()) << "a busy agent is not taken";
    second->busy = false;
    catalogue.setPropAgent(second.Get());
    EXPECT_EQ(catalogue.getPropAgent(), second.Get());
    EXPECT_EQ(first->refCount(), alone) << "the former agent let go";

    catalogue.releasePropAgent(first.Get());
    EXPECT_EQ(catalogue.getPropAgent(), second.Get()) << "only the current one is forgotten";
    catalogue.releasePropAgent(second.Get());
    EXPECT_EQ(catalogue.getPropAgent(), nullptr);
    EXPECT_EQ(second->refCount(), alone);
}

TEST(PropertyCatalogue, AListOverTheAgentIntersectsWhatItAddsAndAppliesThroughTheAgent)
{
    CXPropInfo catalogue;
    XPtr<CLineCopy> agent = makeAgent();
    agent->AddLine(0x0000FF, 0.02);
    agent->AddLine(0x00FF00, 0.02); // another colour, the same width
    catalogue.setPropAgent(agent.Get());

    std::unique_ptr<CStdPropList> shared = catalogue.createStdPropList(nullptr, true, nullptr);
    ASSERT_EQ(shared->Size(), 1);
    XProperty *line = shared->Find(xpLineStyle);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetMembers() & CLineStyle::mColor, 0) << "the colours differ";
    EXPECT_NE(line->GetMembers() & CLineStyle::mWidth, 0) << "the widths agree";

    std::unique_ptr<CStdPropList> stored = catalogue.createStdPropList(nullptr, false, nullptr);
    ASSERT_NE(catalogue.getLineCtgr(), nullptr);
    EXPECT_EQ(stored->Find(xpLineStyle), catalogue.getLineCtgr()->getXProperty())
        << "without a copy the list shares the catalogue's merged property";
    EXPECT_NE(line, catalogue.getLineCtgr()->getXProperty()) << "a copy is the list's own";

    ASSERT_EQ(shared->GetEvent(), catalogue.getPropEvent());
    EXPECT_TRUE(shared->GetEvent()->ApplyPropList(shared.get()));
    EXPECT_EQ(agent->applied, 1);
    catalogue.releasePropAgent(agent.Get());
    EXPECT_FALSE(catalogue.getPropEvent()->ApplyPropList(shared.get())) << "no agent to apply";
}

TEST(PropertyCatalogue, AListCountsNothingAndAnswersItsEdges)
{
    CStdPropList list;
    XPtr<XObj> out;
    EXPECT_FALSE(list.Reset());
    EXPECT_FALSE(list.Next(out));
    EXPECT_FALSE(list.RemoveProperty(xpLineStyle));
    EXPECT_FALSE(list.AddProperty(nullptr));
    XPtr<CLineStyleProp> first(new CLineStyleProp);
    XPtr<CLineStyleProp> second(new CLineStyleProp);
    list.StoreProperty(first.Get());
    list.StoreProperty(second.Get());
    EXPECT_EQ(list.Size(), 1);
    EXPECT_EQ(list.Find(xpLineStyle), second.Get());
    EXPECT_EQ(first->refCount(), 1) << "the replaced property released";
    ASSERT_TRUE(list.Reset());
    ASSERT_TRUE(list.Next(out));
    EXPECT_EQ(out.Get(), static_cast<XObj *>(second.Get()));
    EXPECT_FALSE(list.Next(out));
    EXPECT_TRUE(list.RemoveProperty(xpLineStyle));
    EXPECT_EQ(list.Size(), 0);
}

TEST(PropertyCatalogue, AToolSwitchHasTheCatalogueForgetTheToolItReplaces)
{
    CModelTestApp app;
    CDesignedOrg org(app, 20);
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    CXPropInfo *catalogue = CXPropInfo::createGlobalPropInfo();
    {
        auto view = openToolView(org.Model(), subChart.Get());
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kZoomRectangle));
        QApplication::processEvents();
        CZTController *tool = view->Viewport().GetController();
        ASSERT_NE(tool, nullptr);
        catalogue->setPropAgent(tool);
        ASSERT_EQ(catalogue->getPropAgent(), tool);
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kPan));
        QApplication::processEvents();
        EXPECT_EQ(catalogue->getPropAgent(), nullptr);
        catalogue->setPropAgent(view->Viewport().GetController());
    } // the view goes with the pan tool the catalogue holds
    EXPECT_EQ(catalogue->getPropAgent(), nullptr);
    CXPropInfo::releaseGlobalPropInfo();
    EXPECT_EQ(CXPropInfo::getGlobalPropInfo(), nullptr);
}

} // namespace kvx::test::PropertyCatalogueTest
