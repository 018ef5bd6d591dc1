// The property catalogue as the ribbon, the galleries and the format sheets use it: its
// fourteen standard categories, passive until an agent hands over properties of their kind;
// the merge of the agent's properties (what all items agree on is editable, what they differ on
// doubtful); the agent rules (busy agents, the same agent again, releases); the property lists
// it makes and applies; an edit of a row reaching the agent once, limited to the row's members;
// the global catalogue alone following the application's notices.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropAgent.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "Widgora/PropInfo/XPropAttr.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropStdRows.h"
#include "Widgora/PropList/StdPropList.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::PropInfoTest {

/// An agent as a dialog's edit copy is one: it owns the properties of its items, hands them
/// out and records each property it is given to apply.
class CRecordingAgent final : public IXPropAgent, public CObj
{
public:
    struct SApplied
    {
        EXProperty kind;
        std::int32_t members;
        XPtr<XProperty> property;
    };

    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override
    {
        ++enumerations;
        for (const XPtr<XProperty> &property : items)
            if (!selector || selector->hasPropId(property->GetPropId()))
                sink->analyze(property.Get());
    }
    bool IsBusy() override { return busy; }
    bool SetXProp(XProperty *property) override
    {
        XPtr<XProperty> kept;
        property->Duplicate(&kept);
        applied.push_back({property->GetPropId(), property->GetMembers(), kept});
        return true;
    }
    bool SetStdPropList(CStdPropList *list) override
    {
        listSizes.push_back(list ? list->Size() : -1);
        return list != nullptr;
    }

    void AddBox(std::int32_t shape, std::uint32_t borderColor)
    {
        XPtr<CBoxStyleProp> box(new CBoxStyleProp);
        box->SetMembers(CBoxStyle::AllMembers);
        box->m_shape = shape;
        box->m_borderColor = borderColor;
        items.emplace_back(box.Get());
    }
    void AddLine(std::uint32_t color)
    {
        XPtr<CLineStyleProp> line(new CLineStyleProp);
        line->SetMembers(CLineStyle::mColor | CLineStyle::mWidth);
        line->m_color = color;
        items.emplace_back(line.Get());
    }

    std::vector<XPtr<XProperty>> items;
    std::vector<SApplied> applied;
    std::vector<long> listSizes;
    int enumerations = 0;
    bool busy = false;
};

XPtr<CRecordingAgent> makeAgent()
{
    return XPtr<CRecordingAgent>(new CRecordingAgent);
}

/// A selector that names the kinds it is given.
class CNamingSelector final : public IXPropSelector, public CObj
{
public:
    explicit CNamingSelector(std::vector<EXProperty> named)
        : m_named(std::move(named))
    {}
    int getPropIds(const EXProperty *&ids) override
    {
        ids = m_named.data();
        return int(m_named.size());
    }

private:
    std::vector<EXProperty> m_named;
};

/// What a chart view tells on a selection change: the tool editing its selection.
class CAgentSelectionChange final : public ISelectionChange
{
public:
    explicit CAgentSelectionChange(IXPropAgent *agent)
        : m_agent(agent)
    {}
    XProject *getXProject() const override { return nullptr; }
    XChScenario *getXScenario() const override { return nullptr; }
    XChHierarchy *getXHierarchy() const override { return nullptr; }
    XChart *getXChart() const override { return nullptr; }
    XChSubChart *getXSubchart() const override { return nullptr; }
    CZTSelection *getZtSelection() override { return nullptr; }
    IXPropAgent *getPropAgent() override { return m_agent; }

private:
    IXPropAgent *m_agent;
};

TEST(PropInfo, AFreshCatalogueHasItsFourteenCategoriesPassiveAndNoEditingInterface)
{
    CXPropInfo info;
    std::vector<EXProperty> kinds;
    CXPropInfo::CFnInfo all([&](CXPropCtgr *ctgr, void *) { kinds.push_back(ctgr->getKind()); },
                            nullptr);
    info.searchCtgr(all);
    const std::vector<EXProperty> expected(std::begin(CXPropStdRows::kKinds),
                                           std::end(CXPropStdRows::kKinds));
    EXPECT_EQ(kinds, expected);
    ASSERT_EQ(kinds.size(), 14u);
    for (const EXProperty kind : kinds) {
        CXPropCtgr *ctgr = info.getCtgr(kind);
        ASSERT_NE(ctgr, nullptr) << kind;
        EXPECT_TRUE(ctgr->isPassiveCategory()) << kind;
        int first = -1, last = -1;
        // The image format and the line label have no attribute rows; every other has.
        const bool rowless = kind == xpImageStyle || kind == xpLineLabelStyle;
        ASSERT_EQ(ctgr->getChildRows(first, last), !rowless) << kind;
        if (rowless)
            continue;
        for (int row = first; row <= last; ++row)
            EXPECT_TRUE(info.getRow(row)->isDisabled()) << kind << " row " << row;
    }
    EXPECT_TRUE(info.activeCategoryNames().isEmpty());
    const std::vector<CXPropAttr *> sinks = {
        info.getBoxShape(),   info.getBoxBackground(), info.getBorderStyle(), info.getBorderColor(),
        info.getBorderLine(), info.getBoxShadow(),     info.getLnStyle(),     info.getLnColor(),
        info.getLnWidth(),    info.getLnArrow(),       info.getLnShadow()};
    for (std::size_t i = 0; i < sinks.size(); ++i)
        EXPECT_EQ(sinks[i], nullptr) << i;
    EXPECT_FALSE(info.getText());
    EXPECT_FALSE(info.getTextColor());
    EXPECT_EQ(info.getRow(0), nullptr);
    EXPECT_NE(info.getRow(info.getRowCount()), nullptr);
    EXPECT_EQ(info.getRow(info.getRowCount() + 1), nullptr);
    EXPECT_EQ(info.getCtgr(xpSubChartStyle), nullptr) << "kind 7 has no category";
}

TEST(PropInfo, TheAgentsItemsMergePerKindAgreedMembersEditableDifferingOnesDoubtful)
{
    CXPropInfo info;
    XPtr<CRecordingAgent> agent = makeAgent();
    agent->AddBox(2, 0x0000FF);
    agent->AddBox(2, 0x00FF00); // the same shape, another border colour
    agent->AddLine(0x123456);
    info.setPropAgent(agent.Get());

    EXPECT_EQ(info.activeCategoryNames(), QStringList({"box", "line"}));
    struct Case
    {
        const char *row;
        CXPropAttr *attr;
        int state;
    };
    CXPropCtgr *box = info.getBoxCtgr();
    int first = -1, last = -1;
    ASSERT_TRUE(box->getChildRows(first, last));
    const Case cases[] = {
        {"box shape", info.getRow(first), CXPropAttr::stEditable},
        {"border colour", info.getRow(first + 3), CXPropAttr::stDoubtful},
        {"border style", info.getRow(first + 2), CXPropAttr::stEditable},
        {"text face (no text)", info.getRow(info.getTextCtgr()->getItsRow() + 1),
         CXPropAttr::stDisabled},
    };
    for (const Case &k : cases)
        EXPECT_EQ(k.attr->getState(), k.state) << k.row;
    EXPECT_EQ(info.getBorderColor(), info.getRow(first + 3)) << "a doubtful row is editable";
    EXPECT_EQ(info.getBoxShape(), info.getRow(first));
    EXPECT_NE(info.getLnColor(), nullptr);
    ASSERT_NE(info.getLnStyle(), nullptr);
    EXPECT_TRUE(info.getLnStyle()->isDoubtful()) << "no line defines its pattern";
    EXPECT_EQ(info.getBoxShadow(), nullptr) << "no shadow among the items";

    // A property of a kind without a category changes nothing.
    XPtr<XProperty> other;
    ASSERT_TRUE(XCreateProp(&other, xpSubChartStyle));
    EXPECT_FALSE(info.analyze(other.Get()));
    EXPECT_EQ(info.activeCategoryNames(), QStringList({"box", "line"}));
    EXPECT_EQ(info.getRow(first + 3)->getState(), CXPropAttr::stDoubtful);

    info.releasePropAgent(agent.Get());
    EXPECT_TRUE(info.activeCategoryNames().isEmpty()) << "without an agent nothing is active";
}

TEST(PropInfo, AgentRulesSameAgentRefreshesBusyIgnoredOnlyTheCurrentReleased)
{
    CXPropInfo info;
    XPtr<CRecordingAgent> first = makeAgent();
    XPtr<CRecordingAgent> second = makeAgent();
    first->AddBox(1, 0);
    second->AddLine(0);
    const long alone = first->refCount();

    info.setPropAgent(first.Get());
    info.setPropAgent(first.Get());
    EXPECT_EQ(first->enumerations, 2) << "the same agent again refreshes";
    EXPECT_EQ(first->refCount(), alone + 1) << "and is held once";

    first->busy = true;
    info.setPropAgent(second.Get());
    EXPECT_EQ(info.getPropAgent(), first.Get());
    EXPECT_EQ(first->enumerations, 2) << "a busy agent: no refresh at all";
    EXPECT_EQ(second->enumerations, 0);
    first->busy = false;
    second->busy = true;
    info.setPropAgent(second.Get());
    EXPECT_EQ(info.getPropAgent(), first.Get()) << "a busy new agent is not taken";
    second->busy = false;

    info.releasePropAgent(second.Get());
    EXPECT_EQ(info.getPropAgent(), first.Get()) << "releasing another agent does nothing";
    EXPECT_EQ(info.activeCategoryNames(), QStringList({"box"}));
    info.releasePropAgent(first.Get());
    info.releasePropAgent(first.Get());
    EXPECT_EQ(info.getPropAgent(), nullptr);
    EXPECT_EQ(first->refCount(), alone) << "released once";
}

TEST(PropInfo, ListsHoldTheActiveCategoriesAndApplyThroughTheAgent)
{
    CXPropInfo info;
    EXPECT_FALSE(info.onApply(nullptr)) << "no agent";
    XPtr<CRecordingAgent> agent = makeAgent();
    agent->AddBox(1, 0x10);
    agent->AddLine(0x20);
    info.setPropAgent(agent.Get());

    XPtr<CNamingSelector> boxNamed(new CNamingSelector({xpBoxStyle}));
    std::unique_ptr<CStdPropList> withoutBox = info.createStdPropList(boxNamed.Get(), true, nullptr);
    EXPECT_EQ(withoutBox->Find(xpBoxStyle), nullptr) << "the kind the selector names is left out";
    EXPECT_NE(withoutBox->Find(xpLineStyle), nullptr);

    std::unique_ptr<CStdPropList> shared = info.createStdPropList(nullptr, false, nullptr);
    std::unique_ptr<CStdPropList> copied = info.createStdPropList(nullptr, true, nullptr);
    EXPECT_EQ(shared->Find(xpBoxStyle), info.getBoxCtgr()->getXProperty());
    ASSERT_NE(copied->Find(xpBoxStyle), nullptr);
    EXPECT_NE(copied->Find(xpBoxStyle), info.getBoxCtgr()->getXProperty());
    EXPECT_EQ(copied->GetEvent(), info.getPropEvent());

    // A base list's kind the catalogue lacks is added.
    CStdPropList base;
    XPtr<CTextStyleProp> text(new CTextStyleProp);
    base.AddProperty(text.Get());
    std::unique_ptr<CStdPropList> completed = info.createStdPropList(nullptr, true, &base);
    EXPECT_EQ(completed->Size(), 3);
    EXPECT_NE(completed->Find(xpTextStyle), text.Get()) << "a duplicate of the base's";

    EXPECT_TRUE(info.onApply(nullptr));
    EXPECT_TRUE(info.onApply(withoutBox.get()));
    EXPECT_EQ(agent->listSizes, std::vector<long>({2, 1})) << "all active categories, the list";
}

TEST(PropInfo, AnEditOfARowReachesTheAgentOnceWithItsMembersAndAPassiveRowSendsNothing)
{
    CXPropInfo info;
    XPtr<CRecordingAgent> agent = makeAgent();
    agent->AddBox(1, 0x0000FF);
    agent->AddBox(1, 0x00FF00);
    info.setPropAgent(agent.Get());
    CXPropAttr *borderColor = info.getBorderColor();
    ASSERT_NE(borderColor, nullptr);

    XPtr<CBoxStyleProp> chosen(new CBoxStyleProp);
    chosen->SetMembers(CBoxStyle::mBorderColor);
    chosen->m_borderColor = 0xABCDEF;
    EXPECT_TRUE(borderColor->setValue(*chosen));
    ASSERT_EQ(agent->applied.size(), 1u);
    EXPECT_EQ(agent->applied[0].kind, xpBoxStyle);
    EXPECT_EQ(agent->applied[0].members, CBoxStyle::mBorderColor) << "the row's members only";
    auto *sent = dynamic_cast<CBoxStyleProp *>(agent->applied[0].property.Get());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->m_borderColor, 0xABCDEFu);
    EXPECT_TRUE(borderColor->isEditable() && !borderColor->isDoubtful()) << "included";

    XPtr<CLineStyleProp> line(new CLineStyleProp);
    line->SetMembers(CLineStyle::mColor);
    CXPropCtgr *lines = info.getLineCtgr();
    ASSERT_TRUE(lines->isPassiveCategory());
    CXPropAttr *lineColor = info.getRow(lines->getItsRow() + 2);
    EXPECT_FALSE(lineColor->setValue(*line)) << "a passive category's row";
    EXPECT_FALSE(lineColor->onStoreCtl());
    EXPECT_FALSE(borderColor->setValue(*line)) << "a value of another kind";
    EXPECT_EQ(agent->applied.size(), 1u) << "nothing more sent";

    info.releasePropAgent(agent.Get());
    EXPECT_FALSE(info.doSetXProp(info.getBoxCtgr()->getXProperty(), CBoxStyle::mShape));
}

TEST(PropInfo, OnlyTheGlobalCatalogueFollowsTheNotices)
{
    XPtr<CRecordingAgent> agent = makeAgent();
    agent->AddBox(1, 0);
    CAgentSelectionChange change(agent.Get());
    CAgentSelectionChange noAgent(nullptr);

    CXPropInfo::releaseGlobalPropInfo(); // none: nothing happens
    EXPECT_EQ(CXPropInfo::getGlobalPropInfo(), nullptr);
    CXPropInfo *global = CXPropInfo::createGlobalPropInfo();
    EXPECT_EQ(CXPropInfo::createGlobalPropInfo(), global) << "one global catalogue";
    CXPropInfo priv;
    global->OnSelectionChanged(&change, nullptr);
    priv.OnSelectionChanged(&change, nullptr);
    EXPECT_EQ(global->getPropAgent(), agent.Get());
    EXPECT_EQ(priv.getPropAgent(), nullptr) << "a private catalogue ignores the notice";

    global->OnSelectionChanged(&noAgent, nullptr);
    EXPECT_EQ(global->getPropAgent(), agent.Get()) << "a notice without an agent changes nothing";
    const int before = agent->enumerations;
    global->OnItemsChanged(nullptr);
    EXPECT_EQ(agent->enumerations, before + 1) << "a change of items refreshes";
    priv.setPropAgent(agent.Get());
    priv.OnDocumentClosed(nullptr);
    EXPECT_EQ(priv.getPropAgent(), agent.Get());
    agent->busy = true;
    global->OnDocumentClosed(nullptr);
    EXPECT_EQ(global->getPropAgent(), nullptr) << "a closed document's agent goes, even busy";
    EXPECT_TRUE(global->activeCategoryNames().isEmpty());
    agent->busy = false;
    CXPropInfo::releaseGlobalPropInfo();
    EXPECT_EQ(CXPropInfo::getGlobalPropInfo(), nullptr);
}

} // namespace kvx::test::PropInfoTest
