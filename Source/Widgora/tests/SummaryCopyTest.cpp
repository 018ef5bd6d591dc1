// The edit copy of a summary: new rows taking their formats, loading (one row per field),
// and what a save writes: the rows in the copy's order, names empty where they follow the
// field, stale rows removed, and a copy without rows deleting the summary.

#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/EditCopies/XSummary.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

class SummaryCopy : public EditCopiesChart
{
public:
    CSummary *Model(XSummary &summary) const
    {
        return ExactCast<CSummary>(static_cast<XObj *>(summary.GetOriginalSummary()));
    }
    std::vector<int> RowKeys(CSummary &summary) const
    {
        std::vector<int> keys;
        for (const auto &row : summary.Items())
            keys.push_back(row->GetId());
        return keys;
    }
    QStringList RowNames(CSummary &summary) const
    {
        QStringList names;
        for (const auto &row : summary.Items())
            names << NameOf(static_cast<XObj *>(static_cast<XDataUnknown *>(row.Get())));
        return names;
    }
    XPtr<XSummaryItem> NewRow(XSummary &summary, int field)
    {
        XPtr<XSummaryItem> row(new XSummaryItem(field < 0 ? nullptr : Field(field), AsProject(),
                                                summary.Items()));
        summary.Items().push_back(row);
        return row;
    }
    bool SaveInStep(XSummary &summary)
    {
        bool saved = false;
        InStep([&] { saved = summary.Save(AsProject()); });
        return saved;
    }
    static CTextStyle *Text(XSummaryItem &row)
    {
        return dynamic_cast<CTextStyle *>(row.Props().Find(xpTextStyle));
    }
    static CSummaryItemStyle *RowStyle(XSummaryItem &row)
    {
        return dynamic_cast<CSummaryItemStyle *>(row.Props().Find(xpSummaryItemStyle));
    }
};

TEST_F(SummaryCopy, NewRowsTakeTheFormatsOfTheRowsAboveOrTheDefaultsInVerdana)
{
    XPtr<XSummary> summary(new XSummary(QStringLiteral("Summary"), AsProject()));
    XPtr<XSummaryItem> text = NewRow(*summary, -1);
    EXPECT_EQ(text->FieldId(), XSummaryItem::kNoKey);
    EXPECT_EQ(text->Label(), QStringLiteral("Text"));
    EXPECT_EQ(text->Text(), QStringLiteral("Text"));
    ASSERT_NE(Text(*text), nullptr);
    EXPECT_EQ(Text(*text)->FaceName(), QStringLiteral("Verdana"));
    EXPECT_EQ(Text(*text)->m_alignment, 0);
    EXPECT_TRUE(text->IsModified());

    XPtr<XSummaryItem> first = NewRow(*summary, 0);
    Text(*first)->SetFaceName(QStringLiteral("Arial"));
    ASSERT_NE(RowStyle(*first), nullptr);
    RowStyle(*first)->m_caption.SetText(QStringLiteral("kept out"));
    XPtr<XSummaryItem> second = NewRow(*summary, 1);
    EXPECT_EQ(second->FieldId(), FieldId(1));
    EXPECT_EQ(Text(*second)->FaceName(), QStringLiteral("Arial")) << "from the row above";
    EXPECT_TRUE(RowStyle(*second)->m_caption.IsEmpty()) << "but not its text";
}

TEST_F(SummaryCopy, ASaveWritesTheRowsInOrderAndRemovesTheStaleOnes)
{
    XPtr<XSummary> summary(new XSummary(QStringLiteral("Summary"), AsProject()));
    summary->m_bShowGrid = false;
    NewRow(*summary, 0);
    NewRow(*summary, 1);
    NewRow(*summary, 2);
    XPtr<XSummaryItem> text = NewRow(*summary, -1);
    text->SetText(QStringLiteral("Total"));
    const int undo = UndoCount();
    ASSERT_TRUE(SaveInStep(*summary));
    EXPECT_EQ(UndoCount(), undo + 1);
    CSummary *model = Model(*summary);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->IsShowGrid());
    EXPECT_EQ(NameOf(static_cast<XObj *>(summary->GetOriginalSummary())), QStringLiteral("Summary"));
    ASSERT_EQ(model->Items().size(), 4U);
    EXPECT_TRUE(RowNames(*model)[0].isEmpty()) << "a field row never renamed follows its field";
    EXPECT_NE(text->FieldId(), XSummaryItem::kNoKey) << "the text row keys on its model row";

    // Loaded again: the same rows; reordered, one removed, one renamed back to its field.
    XPtr<XSummary> loaded = XSummary::Load(summary->GetOriginalSummary());
    ASSERT_EQ(loaded->Items().size(), 4U);
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_EQ(loaded->Items()[3]->Text(), QStringLiteral("Total"));
    auto &rows = loaded->Items();
    std::swap(rows[0], rows[2]);
    rows.erase(rows.begin() + 1); // field 1
    rows[0]->SetLabel(QStringLiteral("Where"));
    rows[0]->SetModified();
    rows[1]->SetLabel(QStringLiteral("Renamed"));
    rows[1]->SetLabel(rows[1]->FieldName());
    rows[1]->SetModified();
    loaded->SetModified();
    ASSERT_TRUE(SaveInStep(*loaded));
    EXPECT_EQ(RowKeys(*model), (std::vector<int>{FieldId(2), FieldId(0), text->FieldId()}));
    const QStringList names = RowNames(*model);
    EXPECT_EQ(names[0], QStringLiteral("Where"));
    EXPECT_TRUE(names[1].isEmpty()) << "a label renamed back to the field's name is stored empty";
    EXPECT_EQ(names[2], QStringLiteral("Text"));
}

TEST_F(SummaryCopy, AnUnmodifiedCopyWritesNothingAndACopyWithoutRowsDeletesTheSummary)
{
    XPtr<XSummary> summary(new XSummary(QStringLiteral("Summary"), AsProject()));
    NewRow(*summary, 0);
    ASSERT_TRUE(SaveInStep(*summary));
    XChSummary *engine = summary->GetOriginalSummary();
    ASSERT_NE(engine, nullptr);

    XPtr<XSummary> loaded = XSummary::Load(engine);
    loaded->Items().front()->SetLabel(QStringLiteral("Changed"));
    loaded->Items().front()->SetModified();
    const int undo = UndoCount();
    ASSERT_TRUE(SaveInStep(*loaded)) << "the copy itself is not modified";
    EXPECT_EQ(UndoCount(), undo);

    loaded->Items().clear();
    loaded->SetModified();
    ASSERT_TRUE(SaveInStep(*loaded));
    XPtr<XIterator> summaries;
    project->GetSummaries(&summaries);
    EXPECT_TRUE(All<XChSummary>(summaries.Get()).empty());
    ASSERT_TRUE(Undo());
    project->GetSummaries(&summaries);
    EXPECT_EQ(All<XChSummary>(summaries.Get()).size(), 1U) << "one Undo brings it back";
}

} // namespace
} // namespace kvx::test
