// What drawings are bound to: binding records read and written by file version, boxes found
// within the sub-chart read before them, comments falling back to the first box of their id,
// labels bound to lines only, the chart's page and bound lists kept in step through undo, the
// drawing style's binding, and bound drawings deleted with what they are bound to.

#include "Corvalin/Styles/DrawingStyle.h"
#include "DrawingBoard.h"

namespace kvx::test::DrawingBindingTest {

using drawing_board::DrawingBoardFixture;
using drawing_board::SubChartStandIn;

using BindingFixture = DrawingBoardFixture;

std::int32_t RecordValue(const std::vector<FormatRecord> &records, int tag)
{
    for (const FormatRecord &record : records) {
        if (record.tag == tag && record.data.size() >= 4) {
            std::int32_t value;
            std::memcpy(&value, record.data.data(), sizeof value);
            return value;
        }
    }
    return INT32_MIN;
}

TEST_F(BindingFixture, ABoxIsFoundInTheSubChartReadBeforeIt)
{
    CDrawing *drawing = NewDrawing(5);
    ASSERT_NE(drawing, nullptr);
    Bind(*drawing, CDrawing::tagBoundSubChart, 11);
    Bind(*drawing, CDrawing::tagBoundBox, 100);
    EXPECT_EQ(drawing->Anchor(), boxes[1]);
    EXPECT_TRUE(Lists(*boxes[1], drawing));
    EXPECT_FALSE(Lists(*subCharts[1], drawing));
    EXPECT_TRUE(Holds(chart->BoundDrawings(), drawing));
    EXPECT_FALSE(Holds(chart->FreeDrawings(), drawing));

    const std::vector<FormatRecord> written = AnnotationRecords(*drawing);
    EXPECT_EQ(RecordValue(written, CDrawing::tagBoundSubChart), 11);
    EXPECT_EQ(RecordValue(written, CDrawing::tagBoundBox), 100);
    CDrawing *copy = NewDrawing(6);
    ApplyAnnotationRecords(*project, *copy, written);
    EXPECT_EQ(copy->Anchor(), boxes[1]);
}

TEST_F(BindingFixture, TheChartsOwnSubChartIsWrittenAsMinusOne)
{
    CDrawing *drawing = NewDrawing(5);
    Bind(*drawing, CDrawing::tagBoundSubChart, -1);
    EXPECT_EQ(drawing->Anchor(), subCharts[0].Get());
    EXPECT_TRUE(Lists(*subCharts[0], drawing));
    EXPECT_EQ(RecordValue(AnnotationRecords(*drawing), CDrawing::tagBoundSubChart), -1);
}

TEST_F(BindingFixture, ABoxNotShownInTheStoredSubChartDependsOnTheType)
{
    XPtr<SubChartStandIn> empty;
    empty.Assign(new SubChartStandIn(chart.Get(), 12));
    ASSERT_TRUE(project->InsertObject(empty.Get()));
    struct Row
    {
        std::int16_t type;
        bool boundToFirstBox;
    };
    const Row rows[] = {{CDrawing::typeComment, true}, {CDrawing::typeFreeText, false}};
    int id = 20;
    for (const Row &row : rows) {
        CDrawing *drawing = NewDrawing(id++, row.type);
        Bind(*drawing, CDrawing::tagBoundSubChart, 12);
        Bind(*drawing, CDrawing::tagBoundBox, 100);
        if (row.boundToFirstBox) {
            EXPECT_EQ(drawing->Anchor(), boxes[0]);
            EXPECT_EQ(drawing->BindingKind(), CDrawing::bindBox);
        } else {
            EXPECT_EQ(drawing->BindingKind(), CDrawing::bindPage);
            EXPECT_TRUE(Holds(chart->FreeDrawings(), drawing));
        }
    }
}

TEST_F(BindingFixture, ALineLabelIsBoundToALineOnlyAndWrittenForNewerFilesOnly)
{
    CDrawing *line = NewDrawing(5, CDrawing::typeLine);
    CDrawing *box = NewDrawing(6);
    CDrawing *label = NewDrawing(7, CDrawing::typeLineLabel);
    Bind(*label, CDrawing::tagBoundDrawing, 6);
    EXPECT_EQ(label->BindingKind(), CDrawing::bindNone);
    Bind(*box, CDrawing::tagBoundDrawing, 5);
    EXPECT_EQ(box->BindingKind(), CDrawing::bindNone);
    Bind(*label, CDrawing::tagBoundDrawing, 5);
    EXPECT_EQ(label->Anchor(), line);
    EXPECT_EQ(line->FirstBoundOfType(CDrawing::typeLineLabel), label);

    const struct
    {
        std::int32_t version;
        bool bound;
    } rows[] = {{590066, true}, {463090, false}};
    int id = 30;
    for (const auto &row : rows) {
        const std::vector<FormatRecord> written = AnnotationRecords(*label, row.version);
        EXPECT_EQ(RecordValue(written, CDrawing::tagBoundDrawing) == 5, row.bound);
        CDrawing *copy = NewDrawing(id++);
        ApplyAnnotationRecords(*project, *copy, written);
        EXPECT_EQ(copy->Anchor() == line, row.bound) << row.version;
    }
}

TEST_F(BindingFixture, RebindingFromThePageToABoxIsUndoneBackToThePage)
{
    CDrawing *drawing = NewDrawing(5);
    Bind(*drawing, CDrawing::tagBoundBox, -1);
    ASSERT_EQ(drawing->BindingKind(), CDrawing::bindPage);
    ASSERT_TRUE(Holds(chart->FreeDrawings(), drawing));
    {
        CDoingScope step(project.Get());
        const std::int32_t subChart = 11;
        const std::int32_t box = 100;
        drawing->SetFieldValue(CDrawing::tagBoundSubChart, &subChart, 0);
        drawing->SetFieldValue(CDrawing::tagBoundBox, &box, 0);
    }
    ASSERT_EQ(drawing->Anchor(), boxes[1]);
    ASSERT_TRUE(Holds(chart->BoundDrawings(), drawing));

    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(drawing->BindingKind(), CDrawing::bindPage);
    EXPECT_TRUE(Holds(chart->FreeDrawings(), drawing));
    EXPECT_FALSE(Holds(chart->BoundDrawings(), drawing));
    EXPECT_FALSE(Lists(*boxes[1], drawing));

    EXPECT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(drawing->Anchor(), boxes[1]);
}

TEST_F(BindingFixture, UnbindingIsUndoneToUnbound)
{
    CDrawing *line = NewDrawing(5, CDrawing::typeLine);
    CDrawing *label = NewDrawing(6, CDrawing::typeLabel);
    Bind(*label, CDrawing::tagBoundDrawing, 5);
    Bind(*label, CDrawing::tagBoundSubChart, 11);
    EXPECT_EQ(label->BindingKind(), CDrawing::bindSubChart);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(label->Anchor(), line);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(label->BindingKind(), CDrawing::bindNone);
}

TEST_F(BindingFixture, TheDrawingStyleAnswersAndSetsTheBinding)
{
    CDrawing *drawing = NewDrawing(5);
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
    ASSERT_TRUE(drawing->GetProp(&style, false));
    EXPECT_EQ(style.m_anchorMode, CDrawing::bindNone);
    EXPECT_TRUE(style.m_anchor.IsNull());

    style.m_anchorMode = CDrawing::bindBox;
    style.m_anchor = XPtr<XObj>(static_cast<XChPosition *>(boxes[1]));
    {
        CDoingScope step(project.Get());
        drawing->SetProp(&style);
    }
    EXPECT_EQ(drawing->Anchor(), boxes[1]);

    style.m_anchorMode = CDrawing::bindPage;
    style.m_anchor.Release();
    {
        CDoingScope step(project.Get());
        drawing->SetProp(&style);
    }
    XPropAuto<CDrawingStyleProp> read(CDrawingStyle::mAnchor);
    ASSERT_TRUE(drawing->GetProp(&read, false));
    EXPECT_EQ(read.m_anchorMode, CDrawing::bindPage);
    EXPECT_EQ(read.m_anchor.Get(), static_cast<XObj *>(static_cast<XDataUnknown *>(chart.Get())));

    const long steps = AnnotationUndoSteps(*project);
    {
        CDoingScope step(project.Get());
        drawing->SetProp(&style);
    }
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);
}

TEST_F(BindingFixture, AStyleNamingAnotherChartsObjectIsIgnored)
{
    CDrawing *drawing = NewDrawing(5);
    XPtr<CDataUnknown> made = project->CreateObject(hierarchy.Get(), ciChart, 20, nullptr);
    XPtr<SubChartStandIn> foreign;
    foreign.Assign(new SubChartStandIn(made.Get(), 20));
    ASSERT_TRUE(project->InsertObject(foreign.Get()));
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
    style.m_anchorMode = CDrawing::bindSubChart;
    style.m_anchor = XPtr<XObj>(static_cast<XChSubChart *>(foreign.Get()));
    {
        CDoingScope step(project.Get());
        drawing->SetProp(&style);
    }
    EXPECT_EQ(drawing->BindingKind(), CDrawing::bindNone);
}

TEST_F(BindingFixture, DeletingALineDeletesItsLabelAndUndoBringsBothBack)
{
    CDrawing *line = NewDrawing(5, CDrawing::typeLine);
    CDrawing *label = NewDrawing(6, CDrawing::typeLineLabel);
    Bind(*label, CDrawing::tagBoundDrawing, 5);
    XPtr<CDrawing> keepLine(line);
    XPtr<CDrawing> keepLabel(label);
    {
        CDoingScope step(project.Get());
        project->DeleteObject(line);
    }
    EXPECT_TRUE(label->IsDeleted());
    EXPECT_FALSE(line->HasBoundDrawings());
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(label->IsDeleted());
    EXPECT_EQ(label->Anchor(), line);
    EXPECT_TRUE(Lists(*line, label));
}

TEST_F(BindingFixture, DeletingABoxDeletesTheDrawingsBoundToIt)
{
    CDrawing *comment = NewDrawing(5, CDrawing::typeComment);
    Bind(*comment, CDrawing::tagBoundSubChart, 11);
    Bind(*comment, CDrawing::tagBoundBox, 100);
    ASSERT_EQ(comment->Anchor(), boxes[1]);
    XPtr<CDrawing> kept(comment);
    {
        CDoingScope step(project.Get());
        project->DeleteObject(boxes[1]);
    }
    EXPECT_TRUE(comment->IsDeleted());
    EXPECT_FALSE(boxes[1]->HasBoundDrawings());
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(comment->IsDeleted());
    EXPECT_EQ(comment->Anchor(), boxes[1]);
    EXPECT_TRUE(Lists(*boxes[1], comment));
    EXPECT_TRUE(Holds(chart->BoundDrawings(), comment)) << "not back among the page drawings";
    EXPECT_FALSE(Holds(chart->FreeDrawings(), comment));
}

} // namespace kvx::test::DrawingBindingTest
