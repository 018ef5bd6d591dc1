// The project-wide actions and the property copier on the drawings of a real chart: comment
// drawings deleted in one step before a save, the fonts of rich texts replaced, and a comment
// copied with its text.

#include "AnnotationTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Actions/DownloadedPictures.h"
#include "Corvalin/Project/Actions/FontReplacer.h"
#include "Corvalin/Project/Actions/ProjectActions.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "RuleSetStandIn.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XIterator.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kvx::test::DrawingActionsTest {

// A rule of a chart's rule set, known by its name.
class NamedRule final : public CDataHolded
{
public:
    NamedRule(CDataUnknown *holder, int id, QString name)
        : CDataHolded(holder, id)
        , m_name(std::move(name))
    {}
    int GetClassId() override { return ciClampingItem; }
    bool GetValue(XVariant &out) override { return out.SetText(m_name); }

private:
    ~NamedRule() override = default;
    QString m_name;
};

class ChartWithDrawings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XPtr<XChScenario> scenario;
        ASSERT_NE(project->Creation().NewScenario(&scenario, nullptr), -1);
        XPtr<CDataUnknown> made =
            project->CreateObject(scenario->AsDataUnknown(), ciHierarchy, 2, nullptr);
        ASSERT_TRUE(made);
        hierarchy = made;
        made = project->CreateObject(hierarchy.Get(), ciChart, 10, nullptr);
        chart = XPtr<CChart>(dynamic_cast<CChart *>(made.Get()));
        ASSERT_TRUE(chart);
    }
    void TearDown() override { project->ClearHistory(true, true); }

    CDrawing *NewDrawing(std::int16_t type, const QString &text = {})
    {
        CDoingScope step(project.Get());
        XPtr<CDataUnknown> made =
            project->CreateObject(chart.Get(), ciDrawing, m_nextId++, nullptr);
        auto *drawing = dynamic_cast<CDrawing *>(made.Get());
        if (drawing)
            drawing->SetFieldValue(CDrawing::tagType, &type, 0);
        if (drawing && !text.isEmpty()) {
            XVariant value;
            value.SetText(text);
            drawing->SetValue(value);
        }
        return drawing;
    }
    CDrawingTable *NewTable(std::int16_t rows, std::int16_t columns)
    {
        CDrawing *drawing = NewDrawing(CDrawing::typeBox);
        CDoingScope step(project.Get());
        const std::int16_t table = CDrawing::childTable;
        drawing->SetFieldValue(CDrawing::tagChildKind, &table, 0);
        auto *made = dynamic_cast<CDrawingTable *>(drawing->Child());
        if (made) {
            made->SetFieldValue(CDrawingTable::tagRows, &rows, 0);
            made->SetFieldValue(CDrawingTable::tagColumns, &columns, 0);
        }
        return made;
    }
    CDrawingLegend *NewLegend(CChart &on)
    {
        CDoingScope step(project.Get());
        XPtr<CDataUnknown> made = project->CreateObject(&on, ciDrawing, m_nextId++, nullptr);
        auto *drawing = dynamic_cast<CDrawing *>(made.Get());
        const std::int16_t legend = CDrawing::childLegend;
        if (drawing)
            drawing->SetFieldValue(CDrawing::tagChildKind, &legend, 0);
        return drawing ? dynamic_cast<CDrawingLegend *>(drawing->Child()) : nullptr;
    }
    /// A rule set of `on` with rules of these ids and names.
    XPtr<RuleSetStandIn> GiveRules(CChart &on, std::vector<std::pair<int, QString>> named)
    {
        XPtr<RuleSetStandIn> rules;
        rules.Assign(new RuleSetStandIn(&on, 1));
        EXPECT_TRUE(project->InsertObject(rules.Get()));
        for (auto &[id, name] : named) {
            XPtr<NamedRule> rule;
            rule.Assign(new NamedRule(rules.Get(), id, name));
            EXPECT_TRUE(project->InsertObject(rule.Get()));
        }
        return rules;
    }
    int DrawingCount()
    {
        XPtr<XIterator> drawings;
        chart->GetChildren(ciDrawing, &drawings);
        return drawings ? drawings->Count() : 0;
    }
    static QString TextOf(CDrawing &drawing)
    {
        XVariant value;
        drawing.GetValue(value);
        return value.GetText();
    }

    XPtr<CProject> project = AnnotationProject();
    XPtr<CDataUnknown> hierarchy;
    XPtr<CChart> chart;

private:
    int m_nextId = 1;
};

TEST_F(ChartWithDrawings, CommentsAreDeletedInOneStepAndNothingRunsWithoutThem)
{
    NewDrawing(CDrawing::typeFreeText, QStringLiteral("kept"));
    const long before = AnnotationUndoSteps(*project);
    DeleteDrawingsOfType7(*project);
    EXPECT_EQ(AnnotationUndoSteps(*project), before) << "no comment: no command";
    EXPECT_EQ(DrawingCount(), 1);

    NewDrawing(CDrawing::typeComment, QStringLiteral("first note"));
    NewDrawing(CDrawing::typeComment, QStringLiteral("second note"));
    ASSERT_EQ(DrawingCount(), 3);
    const long withComments = AnnotationUndoSteps(*project);

    DeleteDrawingsOfType7(*project);

    EXPECT_EQ(DrawingCount(), 1);
    EXPECT_EQ(AnnotationUndoSteps(*project), withComments + 1) << "both in one step";
}

// Marks every rich text it is shown.
class MarkingReplacer final : public IFontReplacer
{
public:
    bool ReplaceFaceName(const QString &, QString &) override { return false; }
    bool ReplaceRichTextFonts(const QString &text, QString &out) override
    {
        shown.push_back(text);
        out = text + QStringLiteral(" [web]");
        return true;
    }
    QStringList shown;
};

TEST_F(ChartWithDrawings, RichTextsOfLabelsCommentsAndLineLabelsGoToTheReplacer)
{
    struct Row
    {
        const char *why;
        std::int16_t type;
        bool replaced;
    } rows[] = {
        {"a label", CDrawing::typeLabel, true},
        {"a comment", CDrawing::typeComment, true},
        {"a line label", CDrawing::typeLineLabel, true},
        {"a free text is no rich text", CDrawing::typeFreeText, false},
    };
    std::vector<CDrawing *> drawings;
    for (const Row &row : rows)
        drawings.push_back(NewDrawing(row.type, QStringLiteral("text %1").arg(row.type)));
    MarkingReplacer replacer;

    kvxutils::ReplaceFontsToWebSafe(project.Get(), &replacer);

    for (std::size_t at = 0; at < std::size(rows); ++at) {
        SCOPED_TRACE(rows[at].why);
        ASSERT_NE(drawings[at], nullptr);
        EXPECT_EQ(TextOf(*drawings[at]).endsWith(QStringLiteral(" [web]")), rows[at].replaced);
    }
}

TEST_F(ChartWithDrawings, ATextDrawingIsCopiedWithItsTextInOneStep)
{
    for (const std::int16_t type : {CDrawing::typeComment, CDrawing::typeFreeText}) {
        SCOPED_TRACE(type);
        CDrawing *source = NewDrawing(type, QStringLiteral("see the budget"));
        CDrawing *target = NewDrawing(type, QStringLiteral("old"));
        ASSERT_TRUE(source && target);
        const long before = AnnotationUndoSteps(*project);

        CPropCopier copier;
        copier.drawingcpy(target, source, false);

        EXPECT_EQ(TextOf(*target), QStringLiteral("see the budget"));
        EXPECT_EQ(AnnotationUndoSteps(*project), before + 1) << "the whole copy is one step";
        project->UndoRedo(-1);
        EXPECT_EQ(TextOf(*target), QStringLiteral("old"));
    }
}

TEST_F(ChartWithDrawings, APictureDrawingIsToldWhenItsWebPictureArrives)
{
    XPtr<kvxpu::IPUPicture> shown;
    XPtr<kvxpu::IPUPicture> other;
    ASSERT_TRUE(project->Pictures().GetPictureForFile(
        &shown, QStringLiteral("http://127.0.0.1:9/a.png"), psAddress));
    ASSERT_TRUE(project->Pictures().GetPictureForFile(
        &other, QStringLiteral("http://127.0.0.1:9/b.png"), psAddress));
    CDrawing *drawing = NewDrawing(CDrawing::typePicture);
    ASSERT_NE(drawing, nullptr);
    {
        CDoingScope step(project.Get());
        const std::int32_t id = shown->GetPictureId();
        drawing->SetFieldValue(CDrawing::tagPicture, &id, 0);
    }
    ASSERT_NE(shown->GetImage(), nullptr);
    ASSERT_NE(other->GetImage(), nullptr);

    CDownloadedPictures unrelated(*project, {other->GetImage()});
    unrelated.Announce();
    EXPECT_EQ(unrelated.DrawingsTold(), 0) << "another picture arrived";

    CDownloadedPictures arrived(*project, {shown->GetImage()});
    arrived.Announce();
    EXPECT_EQ(arrived.DrawingsTold(), 1);
    EXPECT_EQ(arrived.BoxesTold(), 0);

    // The end of the next step applies the finished download: nothing stays pending, and the
    // drawings are told (as above) without recording anything.
    const long steps = AnnotationUndoSteps(*project);
    project->Downloads().notifyDownloaded(shown->GetImage(), true);
    ASSERT_TRUE(project->Pictures().HasPendingDownloads());
    project->OpenStep(0, 0, true);
    project->CloseStep(0, false);
    EXPECT_FALSE(project->Pictures().HasPendingDownloads());
    EXPECT_EQ(AnnotationUndoSteps(*project), steps) << "nothing of it is recorded";
}

TEST_F(ChartWithDrawings, ATableIsCopiedCellByCellToTheSamePlaces)
{
    CDrawingTable *source = NewTable(3, 4);
    CDrawingTable *target = NewTable(3, 4);
    ASSERT_TRUE(source && target);
    {
        CDoingScope step(project.Get());
        for (const auto &cell : source->Cells()) {
            const QString text =
                QStringLiteral("%1:%2").arg(cell->GetId() & 0xFFFF).arg(cell->GetId() >> 16);
            cell->SetFieldValue(CDrawingTableItem::tagText, drawingUtf16(text),
                                static_cast<int>(text.size()));
        }
    }

    CPropCopier copier;
    copier.drawingcpy(dynamic_cast<CDrawing *>(target->GetHolder()),
                      dynamic_cast<CDrawing *>(source->GetHolder()), false);

    ASSERT_EQ(target->Rows(), 3);
    ASSERT_EQ(target->Columns(), 4);
    int copied = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            CDrawingTableItem *cell = target->CellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->Text(), QStringLiteral("%1:%2").arg(row).arg(column));
            copied += cell->Text() == source->CellAt(row, column)->Text() ? 1 : 0;
        }
    }
    EXPECT_EQ(copied, 12);
}

TEST_F(ChartWithDrawings, LegendItemsAreBoundToTheRuleOfTheSameNameOnAnotherChart)
{
    XPtr<CDataUnknown> made = project->CreateObject(hierarchy.Get(), ciChart, 11, nullptr);
    XPtr<CChart> other(dynamic_cast<CChart *>(made.Get()));
    ASSERT_TRUE(other);
    XPtr<RuleSetStandIn> sourceRules =
        GiveRules(*chart, {{7, QStringLiteral("Sales")}, {8, QStringLiteral("Costs")}});
    XPtr<RuleSetStandIn> targetRules =
        GiveRules(*other, {{3, QStringLiteral("Costs")}, {4, QStringLiteral("Sales")}});
    CDrawingLegend *source = NewLegend(*chart);
    CDrawingLegend *target = NewLegend(*other);
    ASSERT_TRUE(source && target);
    for (const std::int32_t ruleId : {7, 8}) {
        XPtr<XChDrawingLegendItem> added;
        ASSERT_TRUE(source->AddItem(&added));
        CDoingScope step(project.Get());
        auto *item = dynamic_cast<CDrawingLegendItem *>(added.Get());
        const std::uint32_t flags = 0x2;
        item->SetFieldValue(CDrawingLegendItem::tagRuleFlags, &flags, 0);
        item->SetFieldValue(CDrawingLegendItem::tagRule, &ruleId, 0);
    }
    ASSERT_EQ(source->Items().size(), 2u);
    ASSERT_EQ(source->Items()[0]->Rule()->GetId(), 7);

    CPropCopier copier;
    copier.drawingcpy(dynamic_cast<CDrawing *>(target->GetHolder()),
                      dynamic_cast<CDrawing *>(source->GetHolder()), false);

    ASSERT_EQ(target->Items().size(), 2u);
    ASSERT_NE(target->Items()[0]->Rule(), nullptr);
    EXPECT_EQ(target->Items()[0]->Rule()->GetId(), 4) << "Sales, by name";
    ASSERT_NE(target->Items()[1]->Rule(), nullptr);
    EXPECT_EQ(target->Items()[1]->Rule()->GetId(), 3) << "Costs, by name";
}

} // namespace kvx::test::DrawingActionsTest
