// The chart window's label commands: which of Insert, Delete and Edit Label are offered for a
// selection of lines, what Insert makes (the new labels selected, one step undone at once, the
// first text typed into each new label part of that step), what Delete takes, and Edit opening
// the label for typing in place.

#include "ViewHandlersSupport.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "ZentrelClient/Controllers/TextEditController.h"

#include <ostream>
#include <set>

namespace kvx::test::ViewHandlersLabelsTest {

using namespace nmCommand;
namespace labels = nmLineLabels;

class ViewHandlersLabels : public CHandlerView
{
protected:
    /// Two connectors of kind 1, the first of them labelled through Insert Label.
    void LabelFirstOfTwo()
    {
        std::vector<CZTConnectorSegment *> lines = Segments(1);
        ASSERT_GE(lines.size(), 2u);
        labelled = lines[0]->GetConnector();
        plain = lines[1]->GetConnector();
        Select({lines[0]});
        ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
        ASSERT_NE(labels::GetConnectorLineLabel(labelled), nullptr);
        ASSERT_EQ(labels::GetConnectorLineLabel(plain), nullptr);
    }
    std::set<unsigned> Offered()
    {
        std::set<unsigned> on;
        for (unsigned id : {kInsertLabel, kDeleteLabel, kEditLabel})
            if (Enabled(id))
                on.insert(id);
        return on;
    }

    /// The label of `connector` as the chart shows it now; none.
    CZTElement *LabelOf(XChConnector *connector)
    {
        CDrawing *label = labels::GetConnectorLineLabel(connector);
        return label ? Chart().Finder().Find(static_cast<XObj *>(label), false) : nullptr;
    }
    /// `text` typed as a user types it onto the selected label of `connector` (its first letter
    /// opens the label in place), the edit ended and the select tool back.
    void TypeOnto(XChConnector *connector, const QString &text)
    {
        Select({LabelOf(connector)});
        QTest::keyClick(view->viewport(), text.front().toLatin1());
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetCurrentTool() == CT_TEXT_EDIT; }, 2000));
        auto *tool = dynamic_cast<CTextEditController *>(view->Viewport().GetController());
        ASSERT_NE(tool, nullptr);
        ASSERT_NE(tool->GetEditor(), nullptr);
        QTest::keyClicks(tool->GetEditor()->GetControl(), text.mid(1));
        QTest::keyClick(tool->GetEditor()->GetControl(), Qt::Key_Escape);
        if (tool->GetEditor())
            tool->EndEdit(true);
        view->OnToolSwitch(CT_SELECT, 1);
        ASSERT_EQ(PlainTextOf(labels::GetConnectorLineLabel(connector)), text);
    }

    XChConnector *labelled = nullptr;
    XChConnector *plain = nullptr;
};

/// What a user does between Insert Label and the typing, and what Undo then leaves.
struct STypedLabelCase
{
    const char *name;
    /// Another step between the insert and the typing.
    bool stepBetween;
    /// Typed into the same label a second time.
    bool typedAgain;
    /// The steps the insert and the typing take.
    long steps;
    /// What one Undo leaves: the label gone (or empty), and the text it then holds.
    bool labelAfterUndo;
    const char *textAfterUndo;
};

void PrintTo(const STypedLabelCase &c, std::ostream *out)
{
    *out << c.name;
}

class ViewHandlersTypedLabel : public ViewHandlersLabels,
                               public ::testing::WithParamInterface<STypedLabelCase>
{};

TEST_P(ViewHandlersTypedLabel, TheFirstTextOfANewLabelIsPartOfItsInsert)
{
    const STypedLabelCase &c = GetParam();
    std::vector<CZTConnectorSegment *> lines = Segments(1);
    ASSERT_GE(lines.size(), 3u);
    XChConnector *first = lines[0]->GetConnector();
    XChConnector *second = lines[1]->GetConnector();
    XChConnector *third = lines[2]->GetConnector();
    const long before = org.UndoCount();
    Select({lines[0], lines[1]});
    ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
    if (c.stepBetween) {
        Select({SegmentOf(third)});
        ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
    }
    ASSERT_NO_FATAL_FAILURE(TypeOnto(first, QStringLiteral("Reports")));
    // The other new label's first text joins the same step.
    ASSERT_NO_FATAL_FAILURE(TypeOnto(second, QStringLiteral("Advises")));
    if (c.typedAgain) {
        ASSERT_NO_FATAL_FAILURE(TypeOnto(first, QStringLiteral("Leads")));
    }
    EXPECT_EQ(org.UndoCount(), before + c.steps);

    ASSERT_TRUE(Model().Undo());
    CDrawing *label = labels::GetConnectorLineLabel(first);
    EXPECT_EQ(label != nullptr, c.labelAfterUndo);
    if (label) {
        EXPECT_EQ(PlainTextOf(label), QString::fromLatin1(c.textAfterUndo));
    }
    if (c.steps == 1) {
        // The insert and the typing come back together.
        EXPECT_EQ(labels::GetConnectorLineLabel(second), nullptr);
        ASSERT_TRUE(Model().Redo());
        EXPECT_EQ(PlainTextOf(labels::GetConnectorLineLabel(first)), QStringLiteral("Reports"));
        EXPECT_EQ(PlainTextOf(labels::GetConnectorLineLabel(second)), QStringLiteral("Advises"));
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Add Labels"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewHandlersTypedLabel,
    ::testing::Values(
        // Insert, then each new label typed: one step, one Undo takes it all back.
        STypedLabelCase{"TypedAtOnce", false, false, 1, false, ""},
        // Typed into again: the second text is a step of its own.
        STypedLabelCase{"TypedAgain", false, true, 2, true, "Reports"},
        // Another command between: the typing is a step of its own, and the labels stay.
        STypedLabelCase{"StepBetween", true, false, 4, true, "Reports"}),
    [](const ::testing::TestParamInfo<STypedLabelCase> &info) { return info.param.name; });

TEST_F(ViewHandlersLabels, TheCommandsAreOfferedByTheLinesOfTheSelection)
{
    LabelFirstOfTwo();
    XObj *text = NewFloating(CDrawing::typeFreeText, {0.5, 0.5, 1.5, 1.0});
    ASSERT_NE(text, nullptr);
    XObj *drawn = NewFloating(CDrawing::typeLine, {0.5, 2.0, 2.5, 2.0});
    ASSERT_NE(drawn, nullptr);
    std::vector<CZTConnectorSegment *> others;
    for (int kind : {0, 2, 3, 5})
        for (CZTConnectorSegment *segment : Segments(kind))
            others.push_back(segment);
    ASSERT_FALSE(others.empty()) << "the organisation has connectors of other kinds";
    XChConnector *otherKind = others.front()->GetConnector();
    const std::vector<CPosition *> &boxes = org.generator->Boxes();
    struct SRow
    {
        const char *why;
        std::vector<CZTElement *> selection; // the last one active, the walk's first
        std::set<unsigned> offered;
    };
    const std::vector<SRow> rows = {
        {"boxes only: no line is visited",
         {ElementOf(ObjOf(boxes[1])), ElementOf(ObjOf(boxes[2]))},
         {}},
        {"a labelled connector after a plain one: Insert and Delete; Edit stops after the label",
         {SegmentOf(plain), SegmentOf(labelled)},
         {kInsertLabel, kDeleteLabel}},
        {"a plain connector after the labelled one: the labelled one is the last visited",
         {SegmentOf(labelled), SegmentOf(plain)},
         {kInsertLabel, kDeleteLabel, kEditLabel}},
        {"the labelled connector alone", {SegmentOf(labelled)}, {kDeleteLabel, kEditLabel}},
        {"a connector of another kind offers nothing", {SegmentOf(otherKind)}, {}},
        {"a free text is no line", {ElementOf(text)}, {}},
        {"a line drawing without a label", {ElementOf(drawn)}, {kInsertLabel}},
        {"the first visited line has no label: Edit is offered by the labelled one after it",
         {SegmentOf(labelled), ElementOf(drawn)},
         {kInsertLabel, kDeleteLabel, kEditLabel}},
    };
    for (const SRow &row : rows) {
        Select(row.selection);
        EXPECT_EQ(Offered(), row.offered) << row.why;
    }
    // Insert offered by the line beside a free text labels the line, never the text.
    Select({ElementOf(text), ElementOf(drawn)});
    ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
    EXPECT_NE(labels::GetDrawingLabel(drawn), nullptr);
    EXPECT_EQ(labels::GetDrawingLabel(text), nullptr) << "a text box takes no line label";
    ASSERT_TRUE(Model().Undo());
    // ... but Edit's walk ends at that first line: no editing starts.
    Select({SegmentOf(labelled), ElementOf(drawn)});
    ASSERT_TRUE(runViewCommand(*view, kEditLabel));
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    // Another tool than the select tool offers nothing.
    Select({SegmentOf(plain)});
    ASSERT_TRUE(Enabled(kInsertLabel));
    view->OnToolSwitch(CT_ZOOM_RECT, 1);
    EXPECT_EQ(Offered(), std::set<unsigned>{});
}

TEST_F(ViewHandlersLabels, InsertLabelsEveryLineInOneStepAndSelectsExactlyTheNewLabels)
{
    std::vector<CZTConnectorSegment *> lines = Segments(1);
    ASSERT_GE(lines.size(), 2u);
    XChConnector *first = lines[0]->GetConnector();
    XChConnector *second = lines[1]->GetConnector();
    const std::vector<CPosition *> &boxes = org.generator->Boxes();
    XObj *aux = NewAuxLine(boxes[3], boxes[5]);
    ASSERT_NE(aux, nullptr);
    XObj *drawn = NewFloating(CDrawing::typeLine, {0.5, 2.0, 2.5, 2.0});
    ASSERT_NE(drawn, nullptr);
    Select({SegmentOf(first), SegmentOf(second), ElementOf(aux), ElementOf(drawn),
            ElementOf(ObjOf(boxes[2]))});
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Add Labels"));
    std::vector<CDrawing *> made = {labels::GetConnectorLineLabel(first),
                                    labels::GetConnectorLineLabel(second),
                                    labels::GetAuxLineLabel(aux), labels::GetDrawingLabel(drawn)};
    std::set<CDrawing *> expected;
    for (CDrawing *label : made) {
        ASSERT_NE(label, nullptr);
        expected.insert(label);
    }
    std::set<CDrawing *> selected;
    for (CZTElement *element : Selected()) {
        auto *label = dynamic_cast<CZTFreeObj *>(element);
        ASSERT_NE(label, nullptr) << "only labels are selected";
        EXPECT_EQ(element->GetType(), int(zteLineLabel));
        selected.insert(label->GetXDrawing());
    }
    EXPECT_EQ(selected, expected);
    EXPECT_FALSE(Enabled(kInsertLabel)) << "labels are no lines";

    ASSERT_TRUE(Model().Undo());
    EXPECT_EQ(org.UndoCount(), steps);
    EXPECT_EQ(labels::GetConnectorLineLabel(first), nullptr);
    EXPECT_EQ(labels::GetConnectorLineLabel(second), nullptr);
    EXPECT_EQ(labels::GetAuxLineLabel(aux), nullptr);
    EXPECT_EQ(labels::GetDrawingLabel(drawn), nullptr);
}

TEST_F(ViewHandlersLabels, InsertKeepsTheTextOfALabelThereAlready)
{
    LabelFirstOfTwo();
    CDrawing *label = labels::GetConnectorLineLabel(labelled);
    CZTModel &model = Model();
    {
        CZTTransaction step(&model, QStringLiteral("Typed"));
        XPropAuto<CLineLabelStyleProp> text(CLineLabelStyle::AllMembers);
        text.m_labelMode = CLineLabelStyle::labelShown;
        text.m_labelText = QStringLiteral("Reports to");
        ASSERT_TRUE(model.ApplyObject(static_cast<XObj *>(labelled), &text, 0, nullptr));
    }
    ASSERT_EQ(drawing_labels::LabelText(label), QStringLiteral("Reports to"));
    Select({SegmentOf(labelled), SegmentOf(plain)});
    ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
    EXPECT_EQ(labels::GetConnectorLineLabel(labelled), label);
    EXPECT_EQ(drawing_labels::LabelText(label), QStringLiteral("Reports to"));
    EXPECT_NE(labels::GetConnectorLineLabel(plain), nullptr);
    EXPECT_EQ(Selected().size(), 2u) << "both lines' labels";
}

TEST_F(ViewHandlersLabels, DeleteTakesTheLabelsOfTheSelectedLinesInOneStep)
{
    LabelFirstOfTwo();
    Select({SegmentOf(plain)});
    ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
    Select({SegmentOf(labelled), SegmentOf(plain)});
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kDeleteLabel));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Delete Connector Labels"));
    EXPECT_EQ(labels::GetConnectorLineLabel(labelled), nullptr);
    EXPECT_EQ(labels::GetConnectorLineLabel(plain), nullptr);
    ASSERT_TRUE(Model().Undo());
    EXPECT_NE(labels::GetConnectorLineLabel(labelled), nullptr);
    EXPECT_NE(labels::GetConnectorLineLabel(plain), nullptr);
}

TEST_F(ViewHandlersLabels, EditOpensTheLabelForTypingInPlace)
{
    LabelFirstOfTwo();
    Select({SegmentOf(labelled)});
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kEditLabel));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_TEXT_EDIT)) << "the label is open for typing";
    auto *tool = dynamic_cast<CTextEditController *>(view->Viewport().GetController());
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->GetEditor(), nullptr);
    QWidget *control = tool->GetEditor()->GetControl();
    ASSERT_NE(control, nullptr);
    QTest::keyClicks(control, QStringLiteral("Dotted"));
    tool->EndEdit(true);
    EXPECT_EQ(PlainTextOf(labels::GetConnectorLineLabel(labelled)), QStringLiteral("Dotted"));
    EXPECT_EQ(org.UndoCount(), steps) << "the first text of a new label is part of its insert";
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Add Labels"));
}

TEST_F(ViewHandlersLabels, ALineDrawingsLabelGoesWithTheDrawingAndTheChart)
{
    // The chart is let go at the end of the case with the label still there: its drawings
    // are deleted once each, a label with its line (the sanitizers watch the teardown).
    XObj *drawn = NewFloating(CDrawing::typeLine, {0.5, 2.0, 2.5, 2.0});
    XObj *kept = NewFloating(CDrawing::typeLine, {0.5, 3.0, 2.5, 3.0});
    ASSERT_TRUE(drawn && kept);
    Select({ElementOf(drawn), ElementOf(kept)});
    ASSERT_TRUE(runViewCommand(*view, kInsertLabel));
    CDrawing *label = labels::GetDrawingLabel(drawn);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Anchor(), drawn->AsDataUnknown()) << "bound to its line";
    CXObjList gone;
    gone.AddTail(drawn);
    ASSERT_TRUE(Model().DeleteObjects(&gone, view->GetTessarin(), nullptr));
    EXPECT_TRUE(label->IsDeleted()) << "the label went with its line";
    EXPECT_NE(labels::GetDrawingLabel(kept), nullptr);
}

} // namespace kvx::test::ViewHandlersLabelsTest
