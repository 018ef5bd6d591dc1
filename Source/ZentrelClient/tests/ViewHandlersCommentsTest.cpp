// The main chart view's handler keeper (its table, its life with the view) and its comment and
// anchor commands: which are offered for a selection, a comment inserted and typed in place (its
// first text part of the insert's step), hidden and shown again (scrolled into view and
// selected), and floating objects anchored to a box, so that they move with it, and freed again.

#include "ViewHandlersSupport.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Sharvel/View/Handler.h"
#include "Sharvel/View/HandlerKeeper.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "ZentrelClient/Controllers/CommentController.h"
#include "ZentrelClient/View/Handlers/CommentHandlers.h"

#include <QtWidgets/QScrollBar>

#include <set>

namespace kvx::test::ViewHandlersCommentsTest {

using namespace nmCommand;

/// The commands of this family, in the keeper's order.
constexpr unsigned kTable[] = {kInsertLabel, kDeleteLabel, kEditLabel,   kNewComment,
                               kEditComment, kDeleteComment, kShowComment, kHideComment,
                               kAddAnchor,   kRemoveAnchor,  kAnchorMenu};
constexpr unsigned kComments[] = {kNewComment, kEditComment, kDeleteComment, kShowComment,
                                  kHideComment};
constexpr unsigned kAnchors[] = {kAddAnchor, kRemoveAnchor, kAnchorMenu};

class ViewHandlersComments : public CHandlerView
{
protected:
    std::set<unsigned> Offered(std::initializer_list<unsigned> ids)
    {
        std::set<unsigned> on;
        for (unsigned id : ids)
            if (Enabled(id))
                on.insert(id);
        return on;
    }
    std::set<unsigned> OfferedComments()
    {
        return Offered({kNewComment, kEditComment, kDeleteComment, kShowComment, kHideComment});
    }
    std::set<unsigned> OfferedAnchors() { return Offered({kAddAnchor, kRemoveAnchor, kAnchorMenu}); }
    CZTGroupBox *BoxOf(CPosition *position)
    {
        return CControllerChart::FindBox(view.get(), static_cast<XChPosition *>(position));
    }
    /// A comment on `position` made through the chart model, with `text`.
    XObj *CommentOn(CPosition *position, const QString &text)
    {
        XPtr<XObj> made;
        CZTGroupBox *box = BoxOf(position);
        if (!box || !Model().InsertComment(box->AsBox(), view->GetTessarin(), &made) || !made)
            return nullptr;
        XVariant value;
        value.SetText(text);
        return Model().ChangeContents(value, made.Get(), 0, nullptr) ? made.Get() : nullptr;
    }
    CZTComment *Balloon(XObj *comment)
    {
        return Chart().Finder().FindComment(CDrawing::Of(comment));
    }
    /// The boxes shown whole in the window.
    std::vector<CPosition *> Shown()
    {
        std::vector<CPosition *> shown;
        for (CPosition *box : org.generator->Boxes())
            if (view->viewport()->rect().adjusted(10, 10, -10, -10).contains(boxCentre(*view, box)))
                shown.push_back(box);
        return shown;
    }
    /// A box that is not a multi-record box, and one that is.
    CPosition *PlainBox(std::size_t skip = 0)
    {
        for (CPosition *box : org.generator->Boxes())
            if (CZTGroupBox *node = BoxOf(box);
                node && node->AsBox() && !(node->GetPositionFlags() & zpfMultiRecord) && skip-- == 0)
                return box;
        return nullptr;
    }
    /// A box made a multi-record box through the chart model, as its layout command makes it.
    CPosition *MultiRecordBox()
    {
        CPosition *box = PlainBox(4);
        XPropAuto<CPosLayoutProp> records(CPosLayout::mMultiRecord);
        records.m_options = poMultiRecord;
        records.m_multiRecord = 1;
        if (!box || Model().ExecuteCommand(CZTCommand(&records, ObjOf(box), nullptr, 6)) != 0)
            return nullptr;
        CZTGroupBox *node = BoxOf(box);
        return node && (node->GetPositionFlags() & zpfMultiRecord) ? box : nullptr;
    }
};

// ---- the keeper ----

TEST_F(ViewHandlersComments, TheKeeperAnswersItsTableAndLeavesOtherCommandsAsTheyAre)
{
    const std::shared_ptr<nmHandler::CHandlerKeeper> &keeper = view->GetHandlerKeeper();
    ASSERT_NE(keeper, nullptr);
    for (unsigned id : kTable) {
        EXPECT_TRUE(keeper->HasHandler(id)) << id;
        EXPECT_FALSE(view->HasHandler(id)) << id << ": the view's own table leaves it to the keeper";
    }
    // A command of the view's own table is no handler's: the keeper does not answer it.
    for (unsigned id : {unsigned(kFilePrint), unsigned(kSelectTool), 32810u}) {
        nmZTUI::Commands::CCmdUIState state(id);
        state.Enable(false);
        state.SetCheck(1);
        EXPECT_FALSE(keeper->HandleUpdate(state)) << id;
        EXPECT_FALSE(state.m_bEnabled) << id << ": the state stays as it was set";
        EXPECT_EQ(state.m_nCheck, 1) << id;
        EXPECT_FALSE(keeper->HandleCommand(id)) << id;
    }
}

TEST_F(ViewHandlersComments, EachViewHasItsOwnKeeperWhichGoesWithTheView)
{
    std::unique_ptr<CZentrelView> second = openToolView(Model(), subChart.Get());
    ASSERT_NE(second->GetHandlerKeeper(), nullptr);
    EXPECT_NE(second->GetHandlerKeeper(), view->GetHandlerKeeper());
    std::weak_ptr<nmHandler::CHandlerKeeper> keeper = second->GetHandlerKeeper();
    std::vector<std::weak_ptr<nmHandler::IHandler>> handlers;
    for (unsigned id : kTable) {
        std::shared_ptr<nmHandler::IHandler> own = second->GetHandlerKeeper()->FindHandler(id);
        ASSERT_NE(own, nullptr) << id;
        EXPECT_NE(own, view->GetHandlerKeeper()->FindHandler(id)) << id << ": its own handler";
        handlers.push_back(own);
    }
    second.reset();
    EXPECT_TRUE(keeper.expired());
    for (const std::weak_ptr<nmHandler::IHandler> &handler : handlers)
        EXPECT_TRUE(handler.expired());
    EXPECT_NE(view->GetHandlerKeeper()->FindHandler(kNewComment), nullptr) << "the first stays";
}

// ---- comments ----

TEST_F(ViewHandlersComments, TheCommentCommandsAreOfferedByTheHotBoxAndItsComment)
{
    CPosition *plain = PlainBox();
    CPosition *commented = PlainBox(1);
    CPosition *records = MultiRecordBox();
    ASSERT_TRUE(plain && commented && records);
    XObj *comment = CommentOn(commented, QStringLiteral("Call back"));
    ASSERT_NE(comment, nullptr);
    XObj *recordComment = CommentOn(records, QStringLiteral("Records"));
    struct SRow
    {
        const char *why;
        std::vector<CPosition *> boxes;
        std::set<unsigned> offered;
    };
    const std::vector<SRow> rows = {
        {"a box without a comment", {plain}, {kNewComment}},
        {"a box whose comment shows", {commented}, {kEditComment, kDeleteComment, kHideComment}},
        {"two boxes: the active one is the hot box", {plain, commented},
         {kEditComment, kDeleteComment, kHideComment}},
        {"a multi-record box offers none", {records}, {}},
    };
    for (const SRow &row : rows) {
        std::vector<CZTElement *> elements;
        for (CPosition *box : row.boxes)
            elements.push_back(BoxOf(box));
        Select(elements);
        EXPECT_EQ(OfferedComments(), row.offered) << row.why;
    }
    (void)recordComment;
    Select({BoxOf(commented)});
    ASSERT_TRUE(runViewCommand(*view, kHideComment));
    EXPECT_EQ(OfferedComments(), (std::set<unsigned>{kEditComment, kDeleteComment, kShowComment}))
        << "a hidden comment";
    // Another tool than the select tool: no comment command.
    view->OnToolSwitch(CT_ZOOM_RECT, 1);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_ZOOM_RECT));
    EXPECT_EQ(OfferedComments(), std::set<unsigned>{});
    EXPECT_EQ(OfferedAnchors(), std::set<unsigned>{});
}

TEST_F(ViewHandlersComments, InsertCommentOpensItForTypingAndHideAndShowRepaintIt)
{
    CPosition *box = PlainBox(2);
    ASSERT_NE(box, nullptr);
    Select({BoxOf(box)});
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kNewComment));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert comment"));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_COMMENT)) << "the comment is open for typing";
    auto *tool = dynamic_cast<CCommentController *>(view->Viewport().GetController());
    ASSERT_TRUE(tool && tool->GetEditor() && tool->GetEditor()->GetControl());
    QTest::keyClicks(tool->GetEditor()->GetControl(), QStringLiteral("Ask about budget"));
    view->OnToolSwitch(CT_SELECT, 1);
    CDrawing *comment = PositionComment(static_cast<XChPosition *>(box));
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(PlainTextOf(comment), QStringLiteral("Ask about budget"));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "the first text is part of the insert";
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert comment"));
    view->OnToolSwitch(CT_SELECT, 1);
    QApplication::processEvents();
    Select({BoxOf(box)});

    ASSERT_TRUE(runViewCommand(*view, kHideComment));
    ASSERT_NE(Balloon(comment), nullptr);
    EXPECT_FALSE(nmHandler::CBaseCommentHandler::IsVisibleNow(*Balloon(comment)));
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), BoxOf(box)) << "Hide keeps the selection";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "showing and hiding are no steps";
    EXPECT_TRUE(Enabled(kShowComment));
    ASSERT_TRUE(runViewCommand(*view, kShowComment));
    EXPECT_TRUE(nmHandler::CBaseCommentHandler::IsVisibleNow(*Balloon(comment)));
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), Balloon(comment)) << "Show selects it";
}

/// What a user does between Insert Comment and the typing, and what one Undo then leaves.
struct STypedCommentCase
{
    const char *name;
    /// Typed into the new comment as soon as it opens (else closed empty, and typed later).
    bool typedAtOnce;
    /// Another comment deleted between the insert and the later typing.
    bool stepBetween;
    /// Another comment, one the chart had before, typed into after the insert.
    bool otherTyped;
    /// Typed into the new comment later (Edit Comment).
    bool typedLater;
    /// Typed into the new comment a second time.
    bool typedAgain;
    /// The steps all that takes.
    long steps;
    /// What one Undo leaves: the new comment there (else gone), and the text it holds.
    bool commentAfterUndo;
    const char *textAfterUndo;
};

class ViewHandlersTypedComment : public ViewHandlersComments,
                                 public ::testing::WithParamInterface<STypedCommentCase>
{
protected:
    /// The open comment tool's editor, `text` typed at its end, and the select tool back.
    void TypeIntoOpen(const QString &text)
    {
        QApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_COMMENT));
        auto *tool = dynamic_cast<CCommentController *>(view->Viewport().GetController());
        ASSERT_TRUE(tool && tool->GetEditor() && tool->GetEditor()->GetControl());
        QTest::keyClick(tool->GetEditor()->GetControl(), Qt::Key_End);
        QTest::keyClicks(tool->GetEditor()->GetControl(), text);
        view->OnToolSwitch(CT_SELECT, 1);
        QApplication::processEvents();
    }
    /// Edit Comment on `box`, `text` typed at the end of its comment.
    void EditAndType(CPosition *box, const QString &text)
    {
        Select({BoxOf(box)});
        ASSERT_TRUE(runViewCommand(*view, kEditComment));
        ASSERT_NO_FATAL_FAILURE(TypeIntoOpen(text));
    }
};

TEST_P(ViewHandlersTypedComment, TheFirstTextOfANewCommentIsPartOfItsInsert)
{
    const STypedCommentCase &c = GetParam();
    CPosition *box = PlainBox(2);
    CPosition *other = PlainBox(3);
    CPosition *gone = PlainBox(4);
    ASSERT_TRUE(box && other && gone);
    XObj *old = CommentOn(other, QStringLiteral("Old"));
    ASSERT_TRUE(old && CommentOn(gone, QStringLiteral("Leaves")));
    const long before = org.UndoCount();
    Select({BoxOf(box)});
    ASSERT_TRUE(runViewCommand(*view, kNewComment));
    if (c.typedAtOnce) {
        ASSERT_NO_FATAL_FAILURE(TypeIntoOpen(QStringLiteral("Call back")));
    } else {
        view->OnToolSwitch(CT_SELECT, 1); // closed empty
        QApplication::processEvents();
    }
    if (c.stepBetween) {
        Select({BoxOf(gone)});
        ASSERT_TRUE(runViewCommand(*view, kDeleteComment));
    }
    if (c.otherTyped) {
        ASSERT_NO_FATAL_FAILURE(EditAndType(other, QStringLiteral(" and new")));
        EXPECT_EQ(PlainTextOf(old), QStringLiteral("Old and new"));
    }
    if (c.typedLater) {
        ASSERT_NO_FATAL_FAILURE(EditAndType(box, QStringLiteral("Call back")));
    }
    if (c.typedAgain) {
        ASSERT_NO_FATAL_FAILURE(EditAndType(box, QStringLiteral(" soon")));
    }
    EXPECT_EQ(org.UndoCount(), before + c.steps);

    ASSERT_TRUE(Model().Undo());
    CDrawing *comment = PositionComment(static_cast<XChPosition *>(box));
    EXPECT_EQ(comment != nullptr, c.commentAfterUndo);
    if (comment) {
        EXPECT_EQ(PlainTextOf(comment), QString::fromLatin1(c.textAfterUndo));
    }
    EXPECT_EQ(PlainTextOf(old), QStringLiteral("Old")) << "the other comment keeps its text";
    EXPECT_EQ(PositionComment(static_cast<XChPosition *>(gone)) == nullptr, c.stepBetween);
    if (c.steps == 1) {
        // The insert and its text come back together.
        ASSERT_TRUE(Model().Redo());
        comment = PositionComment(static_cast<XChPosition *>(box));
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(PlainTextOf(comment), QStringLiteral("Call back"));
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Insert comment"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewHandlersTypedComment,
    ::testing::Values(
        // Inserted and typed at once: one step, one Undo takes comment and text away.
        STypedCommentCase{"TypedAtOnce", true, false, false, false, false, 1, false, ""},
        // Typed into again: the second text is a step of its own.
        STypedCommentCase{"TypedAgain", true, false, false, false, true, 2, true, "Call back"},
        // Another command between: the later typing is a step of its own.
        STypedCommentCase{"StepBetween", false, true, false, true, false, 3, true, ""},
        // A comment the chart had before, typed into next: its text is never joined.
        STypedCommentCase{"OtherComment", false, false, true, false, false, 2, true, ""}),
    [](const ::testing::TestParamInfo<STypedCommentCase> &info) { return info.param.name; });

TEST_F(ViewHandlersComments, EditCommentOpensTheBoxsCommentForTypingAtOnce)
{
    CPosition *box = PlainBox(1);
    ASSERT_NE(box, nullptr);
    XObj *comment = CommentOn(box, QStringLiteral("Old"));
    ASSERT_NE(comment, nullptr);
    Select({BoxOf(box)});
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kEditComment));
    ASSERT_EQ(view->GetCurrentTool(), int(CT_COMMENT)) << "switched at once";
    auto *tool = dynamic_cast<CCommentController *>(view->Viewport().GetController());
    ASSERT_TRUE(tool && tool->GetEditor() && tool->GetEditor()->GetControl());
    EXPECT_EQ(tool->GetEditor()->GetEditElement(), Balloon(comment));
    QTest::keyClick(tool->GetEditor()->GetControl(), Qt::Key_End);
    QTest::keyClicks(tool->GetEditor()->GetControl(), QStringLiteral(" and new"));
    view->OnToolSwitch(CT_SELECT, 1);
    EXPECT_EQ(PlainTextOf(comment), QStringLiteral("Old and new"));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "the typing is the one step";
}

TEST_F(ViewHandlersComments, ShowCommentOutsideTheWindowScrollsToItAndSelectsIt)
{
    view->OnZoomBox(200);
    QApplication::processEvents();
    CPosition *box = PlainBox(3);
    ASSERT_NE(box, nullptr);
    XObj *comment = CommentOn(box, QStringLiteral("Far away"));
    ASSERT_NE(comment, nullptr);
    Select({BoxOf(box)});
    ASSERT_TRUE(runViewCommand(*view, kHideComment));
    // The user scrolls away: the box stays selected, its comment far outside the window.
    QScrollBar *across = view->horizontalScrollBar();
    QScrollBar *down = view->verticalScrollBar();
    const int start = across->value() + down->value();
    across->setValue(across->value() < across->maximum() / 2 ? across->maximum() : 0);
    down->setValue(down->value() < down->maximum() / 2 ? down->maximum() : 0);
    QApplication::processEvents();
    ASSERT_NE(across->value() + down->value(), start) << "the chart is larger than the window";
    const auto inWindow = [this](CZTComment &balloon) {
        CDRect rect = balloon.GetDrawRect();
        view->ABStoDP(rect);
        return view->viewport()->rect().contains(QPoint(int(rect.left), int(rect.top))) &&
               view->viewport()->rect().contains(QPoint(int(rect.right), int(rect.bottom)));
    };
    ASSERT_NE(Balloon(comment), nullptr);
    ASSERT_FALSE(inWindow(*Balloon(comment)));
    ASSERT_TRUE(runViewCommand(*view, kShowComment));
    QApplication::processEvents();
    ASSERT_NE(Balloon(comment), nullptr);
    EXPECT_TRUE(inWindow(*Balloon(comment))) << "scrolled to the comment";
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), Balloon(comment));
}

// ---- anchors ----

TEST_F(ViewHandlersComments, AnchorIsOfferedForOneBoxAndObjectsNotBoundToItAlready)
{
    CPosition *first = PlainBox(0);
    CPosition *second = PlainBox(1);
    ASSERT_TRUE(first && second);
    XObj *text = NewFloating(CDrawing::typeFreeText, {0.5, 0.5, 1.5, 1.0});
    XObj *other = NewFloating(CDrawing::typeBox, {0.5, 1.5, 1.5, 2.0});
    XObj *drawn = NewFloating(CDrawing::typeLine, {0.5, 2.5, 2.5, 2.5});
    ASSERT_TRUE(text && other && drawn);
    // The text and the box bound to the first box, as Anchor binds them.
    Select({ElementOf(text), ElementOf(other), BoxOf(first)});
    ASSERT_TRUE(runViewCommand(*view, kAddAnchor));
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Anchor"));
    ASSERT_TRUE(dynamic_cast<CZTFreeObj *>(ElementOf(text))->IsAnchorToPosition());
    // The line gets a label: labels are never bound or freed.
    Select({ElementOf(drawn)});
    ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
    CZTElement *label = Selected().front();

    struct SRow
    {
        const char *why;
        std::vector<CZTElement *> selection;
        std::set<unsigned> offered;
    };
    const std::vector<SRow> rows = {
        {"a free object and a box", {ElementOf(drawn), BoxOf(second)}, {kAddAnchor, kAnchorMenu}},
        {"one object bound to that very box",
         {ElementOf(text), BoxOf(first)},
         {kRemoveAnchor, kAnchorMenu}},
        {"two objects bound to that box", {ElementOf(text), ElementOf(other), BoxOf(first)},
         {kAddAnchor, kRemoveAnchor, kAnchorMenu}},
        {"one bound object and another box",
         {ElementOf(text), BoxOf(second)},
         {kAddAnchor, kRemoveAnchor, kAnchorMenu}},
        {"two boxes: the split button only for the bound object",
         {ElementOf(text), BoxOf(first), BoxOf(second)},
         {kRemoveAnchor, kAnchorMenu}},
        {"two boxes and a free object", {ElementOf(drawn), BoxOf(first), BoxOf(second)}, {}},
        {"a bound object alone", {ElementOf(text)}, {kRemoveAnchor, kAnchorMenu}},
        {"a line label and a box", {label, BoxOf(second)}, {}},
    };
    for (const SRow &row : rows) {
        Select(row.selection);
        EXPECT_EQ(OfferedAnchors(), row.offered) << row.why;
    }
    // The split button with two boxes binds to the first box of the selection list (the one
    // made active last heads it).
    Select({ElementOf(text), BoxOf(first), BoxOf(second)});
    ASSERT_TRUE(runViewCommand(*view, kAnchorMenu));
    CDataUnknown *anchor = nullptr;
    EXPECT_EQ(CDrawing::Of(text)->BindingKind(&anchor), CDrawing::bindBox);
    EXPECT_EQ(anchor, ObjOf(second)->AsDataUnknown());
}

TEST_F(ViewHandlersComments, AnAnchoredObjectMovesWithItsBoxUntilItIsUnanchored)
{
    CPosition *box = PlainBox(2);
    ASSERT_NE(box, nullptr);
    XObj *text = NewFloating(CDrawing::typeFreeText, {0.5, 0.5, 1.5, 1.0});
    ASSERT_NE(text, nullptr);
    // Where the object stands from the box's corner.
    const auto fromBox = [this, box](XObj *object) {
        const CDRect place = PlaceOf(Chart(), *dynamic_cast<CZTFreeObj *>(ElementOf(object)));
        const CDRect at = BoxOf(box)->GetDrawRect();
        return CDPoint(place.left - at.left, place.top - at.top);
    };
    const CDPoint before = fromBox(text);
    Select({ElementOf(text), BoxOf(box)});
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kAddAnchor));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    ASSERT_TRUE(dynamic_cast<CZTFreeObj *>(ElementOf(text))->IsAnchorToPosition());
    const CDPoint anchored = fromBox(text);
    EXPECT_NEAR(anchored.x, before.x, 1e-6) << "anchored where it stands";
    EXPECT_NEAR(anchored.y, before.y, 1e-6);

    // The box moved by its offset, as a Shift-drag moves it: the object follows it.
    const CDRect boxBefore = BoxOf(box)->GetDrawRect();
    XPropAuto<CPosLayoutProp> offset(CPosLayout::mOffset);
    offset.m_offset = {0.75, 0.5};
    ASSERT_TRUE(Model().ApplyObject(ObjOf(box), &offset, 6, nullptr));
    QApplication::processEvents();
    const CDRect boxAfter = BoxOf(box)->GetDrawRect();
    ASSERT_GT(std::abs(boxAfter.left - boxBefore.left) + std::abs(boxAfter.top - boxBefore.top),
              0.1)
        << "the box moved";
    const CDPoint moved = fromBox(text);
    EXPECT_NEAR(moved.x, anchored.x, 1e-6) << "the object moved with the box";
    EXPECT_NEAR(moved.y, anchored.y, 1e-6);

    Select({ElementOf(text)});
    ASSERT_TRUE(runViewCommand(*view, kRemoveAnchor));
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Unanchor"));
    EXPECT_FALSE(dynamic_cast<CZTFreeObj *>(ElementOf(text))->IsAnchorToPosition());
    ASSERT_TRUE(Model().Undo());
    EXPECT_TRUE(dynamic_cast<CZTFreeObj *>(ElementOf(text))->IsAnchorToPosition());
}

} // namespace kvx::test::ViewHandlersCommentsTest
