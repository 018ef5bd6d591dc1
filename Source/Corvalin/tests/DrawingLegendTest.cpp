// Drawing legends and their items: items read from a count and their stored records, ids that
// follow positions through removal and moves with undo, the edit copy that enters no history
// and is applied in the caller's step, what is written, and the items' look and rule flags.

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "DrawingBoard.h"
#include "RuleSetStandIn.h"
#include "Smorvale/Model/XAction.h"

namespace kvx::test::DrawingLegendTest {

using drawing_board::DrawingBoardFixture;

class LegendFixture : public DrawingBoardFixture
{
protected:
    CDrawingLegend *NewLegend(int id)
    {
        CDrawing *drawing = NewDrawing(id);
        CDoingScope step(project.Get());
        const std::int16_t legend = CDrawing::childLegend;
        drawing->SetFieldValue(CDrawing::tagChildKind, &legend, 0);
        return dynamic_cast<CDrawingLegend *>(drawing->Child());
    }
    CDrawingLegendItem *Add(CDrawingLegend &legend, const QString &name, std::uint32_t flags)
    {
        XPtr<XChDrawingLegendItem> added;
        EXPECT_TRUE(legend.AddItem(&added));
        auto *item = dynamic_cast<CDrawingLegendItem *>(added.Get());
        CDoingScope step(project.Get());
        XVariant text;
        text.SetText(name);
        item->SetValue(text);
        item->SetFieldValue(CDrawingLegendItem::tagRuleFlags, &flags, 0);
        return item;
    }
    static QString Names(const CDrawingLegend &legend)
    {
        QString names;
        for (const auto &item : legend.Items())
            names += item->NameText() + QString::number(item->GetId());
        return names;
    }
    void Move(CDrawingLegend &legend, int tag, CDrawingLegendItem *item, CDrawingLegendItem *to)
    {
        CDoingScope step(project.Get());
        CDataUnknown *pair[2] = {item, to};
        legend.SetFieldValue(tag, pair, CDrawingLegendItem::classId);
    }
};

TEST_F(LegendFixture, ACopyReadsTheCountAndTheItemsInTheirOrder)
{
    CDrawingLegend *legend = NewLegend(5);
    ASSERT_NE(legend, nullptr);
    Add(*legend, "A", 0x2);
    Add(*legend, "B", 0x4);
    Add(*legend, "C", 0x8);
    CDrawingLegend *other = NewLegend(6);
    {
        CDoingScope step(project.Get());
        CFullCopy(static_cast<XDataUnknown *>(other)).CopyFrom(static_cast<XDataUnknown *>(legend));
    }
    EXPECT_EQ(Names(*other), QStringLiteral("A0B1C2"));
    ASSERT_EQ(other->Items().size(), 3u);
    EXPECT_EQ(other->Items()[2]->RuleFlags(), 0x8u);
    EXPECT_EQ(AnnotationTags(AnnotationRecords(*other)),
              (std::vector<int>{CDrawingLegend::tagItemCount}));
}

TEST_F(LegendFixture, RemovingTheMiddleItemRenumbersAndUndoPutsItBack)
{
    CDrawingLegend *legend = NewLegend(5);
    Add(*legend, "A", 0);
    CDrawingLegendItem *middle = Add(*legend, "B", 0x4);
    Add(*legend, "C", 0);
    XPtr<CDrawingLegendItem> kept(middle);
    EXPECT_TRUE(legend->RemoveItem(middle));
    EXPECT_EQ(Names(*legend), QStringLiteral("A0C1"));
    EXPECT_FALSE(legend->RemoveItem(middle));

    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(Names(*legend), QStringLiteral("A0B1C2"));
    EXPECT_EQ(middle->RuleFlags(), 0x4u);
    XPtr<XChDrawingLegendItem> found;
    EXPECT_TRUE(legend->FindItem(1, &found));
    EXPECT_EQ(found.Get(), static_cast<XChDrawingLegendItem *>(middle));
}

TEST_F(LegendFixture, MovesChangeThePlaceOnceAndUndoRestoresIt)
{
    CDrawingLegend *legend = NewLegend(5);
    CDrawingLegendItem *a = Add(*legend, "A", 0);
    CDrawingLegendItem *b = Add(*legend, "B", 0);
    CDrawingLegendItem *c = Add(*legend, "C", 0);
    Move(*legend, CDrawingLegend::tagPlaceAfter, c, nullptr);
    EXPECT_EQ(Names(*legend), QStringLiteral("C0A1B2"));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(Names(*legend), QStringLiteral("A0B1C2"));

    const long steps = AnnotationUndoSteps(*project);
    Move(*legend, CDrawingLegend::tagPlaceBefore, a, b);
    Move(*legend, CDrawingLegend::tagPlaceAfter, a, a);
    {
        CDoingScope step(project.Get());
        CDataUnknown *pair[2] = {c, nullptr};
        legend->SetFieldValue(CDrawingLegend::tagPlaceAfter, pair, 4003); // not an item move
    }
    EXPECT_EQ(Names(*legend), QStringLiteral("A0B1C2"));
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);
}

TEST_F(LegendFixture, TheEditCopyEntersNoHistoryAndIsAppliedInTheCallersStep)
{
    CDrawingLegend *legend = NewLegend(5);
    Add(*legend, "A", 0x2);
    Add(*legend, "B", 0);
    const long steps = AnnotationUndoSteps(*project);

    XPtr<XChDrawingLegend> first;
    ASSERT_TRUE(legend->CreateEditCopy(&first));
    XPtr<XChDrawingLegend> copyOut;
    ASSERT_TRUE(legend->CreateEditCopy(&copyOut));
    EXPECT_NE(first.Get(), copyOut.Get());
    EXPECT_TRUE(dynamic_cast<CDataUnknown *>(first.Get())->IsDeleted());
    auto *copy = dynamic_cast<CDrawingLegend *>(copyOut.Get());
    ASSERT_EQ(copy, legend->EditCopy());
    ASSERT_EQ(Names(*copy), QStringLiteral("A0B1"));
    EXPECT_EQ(copy->Items()[0]->RuleFlags(), 0x2u);

    XPtr<XChDrawingLegend> none;
    EXPECT_FALSE(copy->CreateEditCopy(&none));
    EXPECT_TRUE(none.IsNull());

    XPtr<XChDrawingLegendItem> added;
    ASSERT_TRUE(copy->AddItem(&added));
    EXPECT_TRUE(copy->RemoveItem(copy->Items()[0].Get()));
    XVariant text;
    text.SetText(QStringLiteral("Z"));
    copy->Items()[1]->SetValue(text);
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);

    FormatRecordSink written;
    legend->WriteFields(written);
    EXPECT_EQ(AnnotationTags(written.records), (std::vector<int>{CDrawingLegend::tagItemCount}));

    {
        CDoingScope step(project.Get());
        EXPECT_TRUE(legend->ApplyEditCopy(copy));
    }
    EXPECT_EQ(Names(*legend), QStringLiteral("B0Z1"));
    EXPECT_TRUE(legend->DiscardEditCopy(copy));
    EXPECT_FALSE(legend->DiscardEditCopy(copy));
    EXPECT_EQ(legend->EditCopy(), nullptr);

    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(Names(*legend), QStringLiteral("A0B1"));
}

TEST_F(LegendFixture, ANewItemIsABlackBoxWithoutBorderAndNamesItselfWithoutARule)
{
    CDrawingLegend *legend = NewLegend(5);
    CDrawingLegendItem *item = Add(*legend, "Sales", CDrawingLegendItem::ruleName | 0x2);
    CBoxStyle box(CBoxStyle::AllMembers);
    ASSERT_TRUE(item->GetBoxStyle(box));
    EXPECT_EQ(box.m_members, CBoxStyle::AllMembers);
    EXPECT_EQ(box.m_background.m_type, bkSimple);
    EXPECT_EQ(box.m_background.m_color, 0u);
    EXPECT_EQ(box.m_shape, 1);
    EXPECT_EQ(box.m_borderStyle, 0);
    EXPECT_EQ(box.m_borderPattern, lsSolid);

    XVariant text;
    item->GetDisplayText(text);
    EXPECT_EQ(text.GetText(), QStringLiteral("Sales"));

    XPropAuto<CBoxStyleProp> applicable(CBoxStyle::mBackground);
    ASSERT_TRUE(item->GetProp(&applicable, false));
    EXPECT_EQ(applicable.GetApplicableMembers(), 0x3F); // no rule: nothing comes from one
}

TEST_F(LegendFixture, TheItemStyleClearsTheRuleAndHidesFlagsWithoutOne)
{
    CDrawingLegend *legend = NewLegend(5);
    CDrawingLegendItem *item = Add(*legend, "A", 0);
    XPropAuto<CDrawingLegendItemStyleProp> style(CDrawingLegendItemStyle::AllMembers);
    style.m_flags = 0x8002;
    {
        CDoingScope step(project.Get());
        item->SetProp(&style);
    }
    EXPECT_EQ(item->RuleFlags(), 0x8002u);
    EXPECT_EQ(item->Rule(), nullptr);
    CDrawingLegendItemStyle read(CDrawingLegendItemStyle::AllMembers);
    ASSERT_TRUE(item->GetStyle(read));
    EXPECT_EQ(read.m_flags, 0u);

    const long steps = AnnotationUndoSteps(*project);
    {
        CDoingScope step(project.Get());
        item->SetProp(&style);
    }
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);
    const std::vector<FormatRecord> written = AnnotationRecords(*item);
    for (const FormatRecord &record : written)
        EXPECT_NE(record.tag, CDrawingLegendItem::tagRule);
}

TEST_F(LegendFixture, DeletingACriterionTakesTheItemsOfItsRuleAlsoFromTheEditCopy)
{
    XPtr<RuleSetStandIn> rules;
    rules.Assign(new RuleSetStandIn(chart.Get(), 1));
    ASSERT_TRUE(project->InsertObject(rules.Get()));
    XPtr<TestNode> rule = MakeNode(rules.Get(), 7);
    rule->reportedClassId = ciClampingItem;
    ASSERT_TRUE(project->InsertObject(rule.Get()));

    CDrawingLegend *legend = NewLegend(5);
    const std::int32_t ruleId = 7;
    for (const char *name : {"A", "B", "C"}) {
        CDrawingLegendItem *item = Add(*legend, name, 0);
        if (*name != 'B') {
            CDoingScope step(project.Get());
            item->SetFieldValue(CDrawingLegendItem::tagRule, &ruleId, 0);
            ASSERT_EQ(item->Rule(), static_cast<CDataUnknown *>(rule.Get()));
        }
    }
    XPtr<XChDrawingLegend> copy;
    ASSERT_TRUE(legend->CreateEditCopy(&copy));

    XPtr<TestNode> criterion = MakeNode(project.Get(), 7);
    criterion->reportedClassId = ciCriteria;
    {
        CDoingScope step(project.Get());
        chart->OnObjectDeleted(criterion.Get());
    }
    EXPECT_EQ(Names(*legend), QStringLiteral("B0"));
    EXPECT_EQ(Names(*legend->EditCopy()), QStringLiteral("B0"));
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(Names(*legend), QStringLiteral("A0B1C2"));
    EXPECT_EQ(legend->Items()[2]->Rule(), static_cast<CDataUnknown *>(rule.Get()));
}

// Counts read from records add up, but never past what a legend holds; a full legend takes no
// added item, so what it writes its reader takes back whole.
TEST_F(LegendFixture, CountRecordsAndAdditionsStopAtTheLimitTheReaderTakesBack)
{
    CDrawingLegend *legend = NewLegend(5);
    ASSERT_NE(legend, nullptr);
    const auto readCount = [&](CDrawingLegend &target, std::int32_t count) {
        CDataHolder::ReadingScope reading(*project);
        target.SetFieldValue(CDrawingLegend::tagItemCount, &count, 0);
    };
    const std::int32_t most = CDrawingLegend::maxItems;
    readCount(*legend, most - 10);
    ASSERT_EQ(legend->Items().size(), static_cast<std::size_t>(most - 10));
    EXPECT_EQ(legend->Items().front()->GetId(), 0);
    EXPECT_EQ(legend->Items().back()->GetId(), most - 11);
    readCount(*legend, most - 10);
    EXPECT_EQ(legend->Items().size(), static_cast<std::size_t>(most - 10))
        << "a second count that passes the limit makes nothing";
    readCount(*legend, 10);
    ASSERT_EQ(legend->Items().size(), static_cast<std::size_t>(most));
    EXPECT_EQ(legend->Items().back()->GetId(), most - 1);

    XPtr<XChDrawingLegendItem> added;
    EXPECT_FALSE(legend->AddItem(&added));
    EXPECT_FALSE(added);
    EXPECT_EQ(legend->Items().size(), static_cast<std::size_t>(most));

    CDrawingLegend *other = NewLegend(6);
    ASSERT_NE(other, nullptr);
    const auto written = AnnotationRecords(*legend);
    {
        CDataHolder::ReadingScope reading(*project);
        for (const FormatRecord &record : written) {
            if (record.tag != endOfAttributesTag)
                other->SetFieldValue(record.tag, record.data.data(), record.count);
        }
    }
    EXPECT_EQ(other->Items().size(), static_cast<std::size_t>(most)) << "read back whole";
}

} // namespace kvx::test::DrawingLegendTest
