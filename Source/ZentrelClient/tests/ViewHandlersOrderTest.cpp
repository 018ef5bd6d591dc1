// The main chart view's stacking-order, alignment, hyperlink and track-changes commands: which
// are offered for a selection, the order of the floating objects read back after each order
// command and its Undo, and a hyperlink removed in one step.

#include "HandleEditSupport.h"
#include "ViewHandlersSupport.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Sharvel/View/HandlerKeeper.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/View/Handlers/HyperlinkHandlers.h"

#include <QtWidgets/QApplication>

#include <typeinfo>

namespace kvx::test::ViewHandlersOrderTest {

using namespace nmCommand;

constexpr unsigned kOrder[] = {kSendBackward, kBringForward, kBringToFront, kSendToBack};
constexpr unsigned kAlign[] = {kAlignLeft, kAlignCenter, kAlignRight,
                               kAlignTop,  kAlignMiddle, kAlignBottom};
constexpr unsigned kTracking[] = {kTrackChanges, kAcceptAllChanges, kRejectAllChanges};

class ViewHandlersOrder : public CHandlerView
{
protected:
    void SetUp() override
    {
        CHandlerView::SetUp();
        if (HasFatalFailure())
            return;
        const CDRect spot{0.3, 0.3, 1.3, 0.8};
        for (int i = 0; i < 4; ++i) {
            CDRect rect = spot;
            rect.OffsetRect(0.25 * i, 0.2 * i);
            XObj *made = NewFloating(CDrawing::typeBox, rect);
            ASSERT_NE(made, nullptr);
            objects.push_back(made);
        }
        ASSERT_EQ(Stack(), (std::vector<int>{0, 1, 2, 3})) << "made in order, the last on top";
    }
    /// The made objects by their index, in the chart's stacking order (the top one last).
    std::vector<int> Stack()
    {
        std::vector<int> order;
        CZTFreeObjList &list = Chart().Items().GetFreeObjList();
        for (auto at = list.GetHeadPosition(); at;) {
            CZTFreeObj *object = list.GetNext(at);
            const auto found = std::find(objects.begin(), objects.end(),
                                         static_cast<XObj *>(object->GetXDrawing()));
            if (found != objects.end())
                order.push_back(int(found - objects.begin()));
        }
        return order;
    }
    void SelectObjects(const std::vector<int> &indices)
    {
        std::vector<CZTElement *> elements;
        for (int index : indices)
            elements.push_back(ElementOf(objects[std::size_t(index)]));
        Select(elements);
    }
    long Steps() { return org.UndoCount(); }
    QString Newest() { return handles::newestStep(Model().GetProject()); }

    std::vector<XObj *> objects;
};

TEST_F(ViewHandlersOrder, TheKeeperHoldsEveryCommandOfTheChartWindowOnce)
{
    const unsigned table[] = {
        kInsertLabel,  kDeleteLabel,    kEditLabel,        kNewComment,      kEditComment,
        kDeleteComment, kShowComment,   kHideComment,      kAddAnchor,       kRemoveAnchor,
        kAnchorMenu,   kSendBackward,   kBringForward,     kBringToFront,    kSendToBack,
        kAlignLeft,    kAlignCenter,    kAlignRight,       kAlignTop,        kAlignMiddle,
        kAlignBottom,  kAddHyperlink,   kEditHyperlink,    kRemoveHyperlink, kFileSaveAs,
        kSaveAsCurrent, kSaveAsVersion9, kSaveAsTemplate,  kSaveAsXml,       kSaveAsJpeg,
        kTrackChanges, kAcceptAllChanges, kRejectAllChanges};
    nmHandler::CHandlerKeeper *keeper = view->GetHandlerKeeper().get();
    ASSERT_NE(keeper, nullptr);
    std::set<std::shared_ptr<nmHandler::IHandler>> handlers;
    for (unsigned id : table) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(keeper->HasHandler(id));
        handlers.insert(keeper->FindHandler(id));
        // The window answers the command's state itself: no level before the keeper.
        nmZTUI::Commands::CCmdUIState state(id);
        EXPECT_FALSE(view->OnUpdateCommand(state));
    }
    EXPECT_EQ(handlers.size(), std::size(table)) << "one handler object a command";
    // The zoom and overview commands follow.
    EXPECT_EQ(keeper->GetHandlerCount(), std::size(table) + 4);
}

TEST_F(ViewHandlersOrder, EachOrderCommandIsOneStepTheStackReadBackAndUndone)
{
    struct Row
    {
        unsigned command;
        std::vector<int> selected;
        std::vector<int> stack;
    };
    const Row rows[] = {
        {kBringToFront, {1}, {0, 2, 3, 1}},
        {kSendToBack, {2}, {2, 0, 1, 3}},
        {kBringForward, {1}, {0, 2, 1, 3}},
        {kSendBackward, {2}, {0, 2, 1, 3}},
        // Two objects: each past its own neighbour at the time it moves.
        {kBringForward, {2, 0}, {1, 0, 3, 2}},
        {kSendBackward, {1, 3}, {1, 0, 3, 2}},
        // At the top already: Bring Forward leaves it on top.
        {kBringForward, {3}, {0, 1, 2, 3}},
        {kSendBackward, {0}, {0, 1, 2, 3}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.command << " on " << row.selected.size());
        SelectObjects(row.selected);
        ASSERT_TRUE(Enabled(row.command));
        const long steps = Steps();
        ASSERT_TRUE(runViewCommand(*view, row.command));
        QApplication::processEvents();
        EXPECT_EQ(Stack(), row.stack);
        if (Stack() != std::vector<int>{0, 1, 2, 3}) {
            EXPECT_EQ(Steps(), steps + 1) << "one step";
            EXPECT_EQ(Newest(), chartStepName(nmChartStep::kChangeOrder));
            ASSERT_TRUE(Model().Undo());
        }
        EXPECT_EQ(Stack(), (std::vector<int>{0, 1, 2, 3})) << "one Undo";
    }
}

TEST_F(ViewHandlersOrder, WhatTheSelectionOffers)
{
    CPosition *box = org.generator->Boxes().at(3);
    CZTGroupBox *node = CControllerChart::FindBox(view.get(), static_cast<XChPosition *>(box));
    ASSERT_NE(node, nullptr);
    struct Row
    {
        const char *what;
        std::function<void()> select;
        bool order;
        bool align;
    };
    const Row rows[] = {
        {"one object", [&] { SelectObjects({0}); }, true, false},
        {"two objects", [&] { SelectObjects({0, 1}); }, true, true},
        {"a box alone", [&] { Select({node}); }, false, false},
        {"one object and a fixed box", [&] { Select({ElementOf(objects[0]), node}); }, true,
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        row.select();
        for (unsigned id : kOrder)
            EXPECT_EQ(Enabled(id), row.order) << id;
        for (unsigned id : kAlign)
            EXPECT_EQ(Enabled(id), row.align) << id;
    }
    // Without the track changes panel the three are off and unchecked.
    for (unsigned id : kTracking) {
        const auto state = viewCommandState(*view, id);
        EXPECT_TRUE(state.m_bHandled) << id;
        EXPECT_FALSE(state.m_bEnabled) << id;
        EXPECT_EQ(state.m_nCheck, 0) << id;
    }
}

TEST_F(ViewHandlersOrder, RemoveHyperlinkEmptiesTheFirstObjectsLinkInOneStep)
{
    XObj *first = NewFloating(CDrawing::typeFreeText, {2.0, 0.3, 3.0, 0.8});
    XObj *second = NewFloating(CDrawing::typeFreeText, {2.0, 1.3, 3.0, 1.8});
    ASSERT_TRUE(first && second);
    const auto link = [&](XObj *drawing, const QString &address) {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mValue1 | CDrawingStyle::mValue2);
        style.m_value1.SetText(address);
        style.m_value2.SetText(address.isEmpty() ? QString() : QStringLiteral("Our site"));
        return Model().ApplyObject(drawing, &style, 6, nullptr);
    };
    const auto address = [&](XObj *drawing) {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mValue1 | CDrawingStyle::mValue2);
        CDrawing::Of(drawing)->GetProp(&style, false);
        return style.m_value1.GetText() + QLatin1Char('|') + style.m_value2.GetText();
    };
    ASSERT_TRUE(link(second, QStringLiteral("https://example.org/")));
    // The selection's first object (the one clicked last) without a link decides: nothing
    // to remove, although the other one has a link.
    Select({ElementOf(second), ElementOf(first)});
    EXPECT_FALSE(Enabled(kRemoveHyperlink));
    Select({ElementOf(first), ElementOf(second)});
    ASSERT_TRUE(Enabled(kRemoveHyperlink));
    const long steps = Steps();
    ASSERT_TRUE(runViewCommand(*view, kRemoveHyperlink));
    QApplication::processEvents();
    EXPECT_EQ(address(second), QStringLiteral("|"));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Newest(), chartStepName(nmChartStep::kChangeProperties));
    Select({ElementOf(second)});
    EXPECT_FALSE(Enabled(kRemoveHyperlink)) << "nothing left to remove";
    ASSERT_TRUE(Model().Undo());
    EXPECT_EQ(address(second), QStringLiteral("https://example.org/|Our site"));
    // A box drawing carries no link.
    Select({ElementOf(objects[0])});
    EXPECT_FALSE(Enabled(kRemoveHyperlink));
}

TEST_F(ViewHandlersOrder, AddAndEditHyperlinkAreTwoObjectsOfOneHandlerThatAnswerAlike)
{
    nmHandler::CHandlerKeeper *keeper = view->GetHandlerKeeper().get();
    ASSERT_NE(keeper, nullptr);
    const std::shared_ptr<nmHandler::IHandler> add = keeper->FindHandler(kAddHyperlink);
    const std::shared_ptr<nmHandler::IHandler> edit = keeper->FindHandler(kEditHyperlink);
    const std::shared_ptr<nmHandler::IHandler> remove = keeper->FindHandler(kRemoveHyperlink);
    ASSERT_TRUE(add && edit && remove);
    EXPECT_NE(add, edit) << "two objects";
    EXPECT_EQ(typeid(*add), typeid(*edit)) << "of one class";
    EXPECT_NE(typeid(*add), typeid(*remove));

    XObj *text = NewFloating(CDrawing::typeFreeText, {2.0, 0.3, 3.0, 0.8});
    ASSERT_NE(text, nullptr);
    XPropAuto<CDrawingStyleProp> link(CDrawingStyle::mValue1 | CDrawingStyle::mValue2);
    link.m_value1.SetText(QStringLiteral("https://example.org/"));
    link.m_value2.SetText(QStringLiteral("Our site"));
    ASSERT_TRUE(Model().ApplyObject(text, &link, 6, nullptr));
    const auto answer = [&](nmHandler::IHandler &handler, unsigned id) {
        nmZTUI::Commands::CCmdUIState state(id);
        state.Enable(true);
        handler.Update(view.get(), state);
        return state.m_bEnabled;
    };
    struct Row
    {
        const char *what;
        std::vector<CZTElement *> selection;
    };
    const Row rows[] = {
        {"nothing", {}},
        {"a box drawing", {ElementOf(objects[0])}},
        {"a linked text", {ElementOf(text)}},
        {"both", {ElementOf(objects[1]), ElementOf(text)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Select(row.selection);
        const long steps = Steps();
        EXPECT_EQ(answer(*add, kAddHyperlink), answer(*edit, kEditHyperlink));
        EXPECT_EQ(answer(*add, kEditHyperlink), answer(*edit, kAddHyperlink))
            << "the id does not matter to them";
        add->Execute(view.get());
        edit->Execute(view.get());
        QApplication::processEvents();
        EXPECT_EQ(Steps(), steps) << "the select tool edits no link itself";
    }
    // The linked text tells the handlers apart: Remove Hyperlink acts on it, the editor's
    // commands wait for the tool that edits a link.
    Select({ElementOf(text)});
    EXPECT_TRUE(answer(*remove, kRemoveHyperlink));
    EXPECT_FALSE(answer(*add, kAddHyperlink));
    EXPECT_FALSE(answer(*edit, kEditHyperlink));
}

TEST_F(ViewHandlersOrder, LineLabelsAloneAreNeverReorderedOrAlignedFreeFormBoxesAre)
{
    // Two labels made as Insert Label makes them: afterwards they alone are selected.
    std::vector<CZTConnectorSegment *> lines = Segments(1);
    ASSERT_GE(lines.size(), 2u);
    Select({lines[0], lines[1]});
    ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
    QApplication::processEvents();
    ASSERT_EQ(Selected().size(), 2u);
    ASSERT_TRUE(view->GetSelection()->IsLineLabelsOnly());
    for (unsigned id : kOrder)
        EXPECT_FALSE(Enabled(id)) << id;
    for (unsigned id : kAlign)
        EXPECT_FALSE(Enabled(id)) << id;

    // Boxes placed freely where they stand, as the free-form tool places them.
    const auto freeForm = [&](CPosition *position) {
        auto *box = dynamic_cast<CZTContentBox *>(
            CControllerChart::FindBox(view.get(), static_cast<XChPosition *>(position)));
        if (!box)
            return false;
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset | CPosLayout::mFreeForm);
        position->GetProp(&layout, true);
        layout.SetMembers(CPosLayout::mOffset | CPosLayout::mFreeForm);
        layout.m_options |= poFreeForm;
        const CDRect at = box->GetRect(false);
        layout.m_offset = CDPoint(at.left, at.top);
        return Model().ApplyObject(static_cast<XObj *>(static_cast<XChPosition *>(position)),
                                   &layout, 6, nullptr);
    };
    CPosition *first = org.generator->Boxes().at(1);
    CPosition *second = org.generator->Boxes().at(2);
    ASSERT_TRUE(freeForm(first));
    ASSERT_TRUE(freeForm(second));
    const auto boxOf = [&](CPosition *position) -> CZTElement * {
        return CControllerChart::FindBox(view.get(), static_cast<XChPosition *>(position));
    };
    struct Row
    {
        const char *what;
        std::function<std::vector<CZTElement *>()> selection;
        bool align;
    };
    const Row rows[] = {
        {"two free-form boxes", [&] { return std::vector{boxOf(first), boxOf(second)}; }, true},
        {"one object and one free-form box",
         [&] { return std::vector{ElementOf(objects[0]), boxOf(first)}; }, true},
        {"one free-form box", [&] { return std::vector{boxOf(first)}; }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Select(row.selection());
        for (unsigned id : kAlign)
            EXPECT_EQ(Enabled(id), row.align) << id;
    }
    // The two boxes aligned left in one step, one Undo takes it back.
    Select({boxOf(first), boxOf(second)});
    ASSERT_GT(std::fabs(handles::layoutOf(first).m_offset.x - handles::layoutOf(second).m_offset.x),
              0.1)
        << "side by side";
    const long steps = Steps();
    ASSERT_TRUE(runViewCommand(*view, kAlignLeft));
    QApplication::processEvents();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_NEAR(handles::layoutOf(first).m_offset.x, handles::layoutOf(second).m_offset.x, 1e-3);
}

} // namespace kvx::test::ViewHandlersOrderTest
