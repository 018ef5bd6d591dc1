// Connectors of boxes: their records and which are written per id, the line kind and its undo,
// the line kind refused for sub-chart tops, the extra value read only when the box allows it,
// the direct setters, the line style they answer, their labels, and older files' line formats.

#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "DrawingBoard.h"
#include "Smorvale/Model/XChClamping.h"

#include <map>

namespace kvx::test::ConnectorTest {

using drawing_board::DrawingBoardFixture;

class ConnectorFixture : public DrawingBoardFixture
{
protected:
    COnnector *NewConnector(CDataUnknown *box, int id)
    {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(box, ciConnector, id, &made);
        EXPECT_TRUE(project->InsertObject(made.Get()));
        return dynamic_cast<COnnector *>(made.Get());
    }
    void Put(COnnector &connector, int tag, std::int32_t value)
    {
        CDoingScope step(project.Get());
        connector.SetFieldValue(tag, &value, 0);
    }
    CDataUnknown *TopBox() { return boxes[0]->GetHolder(); }
};

TEST_F(ConnectorFixture, WritesItsWordAndLineValueAndTheExtraValueForIdOneOnly)
{
    const struct
    {
        int id;
        std::vector<int> tags;
    } rows[] = {
        {0, {COnnector::tagFlags, COnnector::tagLineValue}},
        {1, {COnnector::tagFlags, COnnector::tagLineValue, COnnector::tagExtra}},
        {4, {COnnector::tagFlags, COnnector::tagLineValue}},
    };
    for (const auto &row : rows) {
        COnnector *connector = NewConnector(boxes[0], row.id);
        ASSERT_NE(connector, nullptr);
        EXPECT_EQ(AnnotationTags(AnnotationRecords(*connector)), row.tags) << row.id;
        EXPECT_EQ(connector->Flags(), COnnector::initialFlags);
        EXPECT_EQ(connector->LineValue(), COnnector::initialLineValue);
    }
}

TEST_F(ConnectorFixture, ABoxFindsEachOfItsConnectorsByIdAsTheyComeAndGo)
{
    // Made out of order and more of them than the box's first room for parts holds.
    std::map<int, COnnector *> made;
    for (int id : {4, 0, 6, 2, 1, 5, 3}) {
        made[id] = NewConnector(boxes[0], id);
        ASSERT_NE(made[id], nullptr);
    }
    auto found = [&](int id) -> CDataUnknown * {
        XPtr<XObj> child;
        return boxes[0]->FindChild(ciConnector, id, &child) && child ? child->AsDataUnknown()
                                                                     : nullptr;
    };
    for (const auto &[id, connector] : made)
        EXPECT_EQ(found(id), connector) << id;
    EXPECT_EQ(found(7), nullptr);
    {
        CDoingScope step(project.Get());
        project->DetachObject(made[2]);
        project->DetachObject(made[0]);
    }
    EXPECT_EQ(found(2), nullptr);
    EXPECT_EQ(found(0), nullptr);
    EXPECT_EQ(found(3), made[3]);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    for (const auto &[id, connector] : made)
        EXPECT_EQ(found(id), connector) << id;
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(found(2), nullptr);
    EXPECT_EQ(found(0), nullptr);
    EXPECT_EQ(found(1), made[1]);
    EXPECT_EQ(found(6), made[6]);
}

TEST_F(ConnectorFixture, LineKindZeroMeansTwoAndAChangeIsUndone)
{
    COnnector *connector = NewConnector(boxes[0], 2);
    const long steps = AnnotationUndoSteps(*project);
    Put(*connector, COnnector::tagFlags, 0);
    EXPECT_EQ(connector->Flags() & COnnector::flagLineKind, 2u);
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);

    Put(*connector, COnnector::tagFlags, 1);
    EXPECT_EQ(connector->Flags() & COnnector::flagLineKind, 1u);
    EXPECT_FALSE(connector->IsHidden() == 0); // bit 0 is the kind's low bit
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(connector->Flags() & COnnector::flagLineKind, 2u);
}

TEST_F(ConnectorFixture, ASubChartTopKeepsItsLineKind)
{
    COnnector *connector = NewConnector(TopBox(), 2);
    ASSERT_EQ(static_cast<CPosition *>(TopBox())->GetKind(), CPosition::pkSubChartTop);
    Put(*connector, COnnector::tagFlags, 3);
    EXPECT_EQ(connector->Flags() & COnnector::flagLineKind, 2u);
}

TEST_F(ConnectorFixture, TheExtraValueIsReadOnlyWhenTheBoxAllowsIt)
{
    COnnector *connector = NewConnector(boxes[0], 1);
    Put(*connector, COnnector::tagExtra, 0x280);
    EXPECT_EQ(connector->Flags() & COnnector::flagExtra, 0u);
    boxes[0]->SetFlagBits(CPosition::pfFreeForm, true);
    Put(*connector, COnnector::tagExtra, 0x280 | 0x3);
    EXPECT_EQ(connector->Flags(), COnnector::initialFlags | 0x280);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(connector->Flags() & COnnector::flagExtra, 0u);
}

TEST_F(ConnectorFixture, DirectSettersRecordNothingAndHidingNeedsTheHideableBit)
{
    COnnector *connector = NewConnector(boxes[0], 3);
    const long steps = AnnotationUndoSteps(*project);
    connector->SetHidden(true);
    EXPECT_EQ(connector->IsHidden(), 1);
    EXPECT_EQ(connector->SetArrow1(true), 3);
    EXPECT_EQ(connector->SetArrow2(true), 3 | 0x4);
    EXPECT_EQ(connector->GetArrowFlags(), 0xC);
    EXPECT_EQ(AnnotationUndoSteps(*project), steps);

    Put(*connector, COnnector::tagFlags, 1); // the kind takes bits 0 and 1: no longer hideable
    connector->SetHidden(false);
    EXPECT_EQ(connector->IsHidden(), 1);
}

TEST_F(ConnectorFixture, TheLineStyleAnswersTheLineValueAndKindAndNeedsALineBox)
{
    COnnector *connector = NewConnector(boxes[0], 2);
    Put(*connector, COnnector::tagLineValue, 5);
    XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mConnectorCode);
    ASSERT_TRUE(connector->GetProp(&line, false));
    EXPECT_EQ(line.GetMembers(), CLineStyle::mPattern | CLineStyle::mConnectorCode);
    EXPECT_EQ(line.m_pattern, 5);
    EXPECT_EQ(line.m_connectorCode, 2);
    EXPECT_EQ(line.GetApplicableMembers(), 0x3D);

    // The top box of a sub-chart has no box above it: a connector with id 2 has no line box.
    COnnector *top = NewConnector(TopBox(), 2);
    XPropAuto<CLineStyleProp> none(CLineStyle::mPattern);
    EXPECT_FALSE(top->GetProp(&none, false));
    EXPECT_EQ(none.GetMembers(), 0);
    XPropAuto<CLineStyleProp> own(CLineStyle::mPattern);
    EXPECT_TRUE(NewConnector(TopBox(), 0)->GetProp(&own, false));
}

TEST_F(ConnectorFixture, TheLineStyleSetsTheValueAndKindAsUndoableRecords)
{
    COnnector *connector = NewConnector(boxes[0], 2);
    XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mConnectorCode);
    line.m_pattern = 7;
    line.m_connectorCode = 3;
    {
        CDoingScope step(project.Get());
        connector->SetProp(&line);
    }
    EXPECT_EQ(connector->LineValue(), 7);
    EXPECT_EQ(connector->Flags() & COnnector::flagLineKind, 3u);
    EXPECT_EQ(line.GetMembers(), CLineStyle::mPattern | CLineStyle::mConnectorCode);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(connector->LineValue(), COnnector::initialLineValue);
}

TEST_F(ConnectorFixture, ALabelIsMadeOnTheBoxAndDeletedAgain)
{
    COnnector *connector = NewConnector(boxes[0], 1);
    XPropAuto<CLineLabelStyleProp> style(CLineLabelStyle::AllMembers);
    style.m_labelMode = CLineLabelStyle::labelShown;
    style.m_labelText = QStringLiteral("Reports");
    connector->SetProp(&style);
    CDrawing *label = drawing_labels::FirstLabelOf(boxes[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Type(), CDrawing::typeLineLabel);

    XPropAuto<CLineLabelStyleProp> read(CLineLabelStyle::AllMembers);
    ASSERT_TRUE(connector->GetProp(&read, false));
    EXPECT_EQ(read.m_labelMode, CLineLabelStyle::labelShown);
    EXPECT_EQ(read.m_labelText, QStringLiteral("Reports"));

    style.m_labelMode = 0;
    connector->SetProp(&style);
    EXPECT_EQ(drawing_labels::FirstLabelOf(boxes[0]), nullptr);

    // Ids without a label answer nothing.
    XPropAuto<CLineLabelStyleProp> other(CLineLabelStyle::AllMembers);
    EXPECT_FALSE(NewConnector(boxes[0], 2)->GetProp(&other, false));
}

TEST_F(ConnectorFixture, AnOlderFilesLineFormatMovesIntoTheConnector)
{
    XPropAuto<CLineStyleProp> prototype(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
    prototype.m_pattern = 9;
    prototype.m_width = 0.02;
    const int formatId = project->CachedIdOf(&prototype, fciLineFmt);
    ASSERT_GE(formatId, 0);
    COnnector *connector = NewConnector(boxes[0], 2);
    {
        CDataHolder::ReadingScope reading(*project);
        connector->SetFieldValue(COnnector::tagOldLineFormat, &formatId, 0);
        const std::int32_t missing = 4242;
        connector->SetFieldValue(COnnector::tagOldLineFormat, &missing, 0);
    }
    EXPECT_EQ(connector->LineValue(), 9);
    EXPECT_EQ(connector->Flags() & COnnector::flagLineKind, 2u);
}

TEST_F(ConnectorFixture, AnOlderFilesShadowOfTheFirstConnectorMovesOntoTheBox)
{
    XPropAuto<CLineShadowProp> prototype(CShadowStyle::AllMembers);
    XPtr<CDataUnknown> shadow;
    const int shadowId = project->CachedIdOf(&prototype, fciShadow, &shadow);
    ASSERT_GE(shadowId, 0);
    COnnector *first = NewConnector(boxes[0], 0);
    COnnector *second = NewConnector(boxes[1], 2);
    {
        CDataHolder::ReadingScope reading(*project);
        first->SetFieldValue(COnnector::tagOldLineShadow, &shadowId, 0);
        second->SetFieldValue(COnnector::tagOldLineShadow, &shadowId, 0); // other ids drop it
    }
    EXPECT_EQ(boxes[0]->Format(CPosition::fsLineShadow), shadow.Get());
    EXPECT_EQ(boxes[1]->Format(CPosition::fsLineShadow), nullptr);
    // Outside a read the record is no connector's: nothing moves.
    COnnector *later = NewConnector(boxes[1], 0);
    {
        CDoingScope step(project.Get());
        later->SetFieldValue(COnnector::tagOldLineShadow, &shadowId, 0);
    }
    EXPECT_EQ(boxes[1]->Format(CPosition::fsLineShadow), nullptr);
}

// A chart's rule set that gives one box's lines a pattern and a start arrow of their own.
class LineRules final : public CDataHolded, public XChClamping
{
public:
    LineRules(CDataUnknown *chart, XChPosition *target)
        : CDataHolded(chart, chart->GetId())
        , m_target(target)
    {}
    int GetClassId() override { return ciClamping; }
    bool HoldsNoRules() override { return empty; }
    int ApplyConditions(XProperty *property, XChPosition *box, long field,
                        EConditionMode mode) override
    {
        ++asked;
        auto *line = dynamic_cast<CLineStyle *>(property);
        if (!line || field != -1)
            return 0;
        if (mode == cmFill)
            property->SetMembers(0);
        if (box == m_target) {
            line->m_pattern = rulePattern;
            line->m_startArrow.m_kind = ruleArrow;
            property->SetMembers(property->GetMembers() | CLineStyle::mPattern |
                                 CLineStyle::mStartArrow);
        }
        return 1;
    }

    static constexpr std::int32_t rulePattern = 9;
    static constexpr std::int32_t ruleArrow = CArrowSpec::akSquare;
    bool empty = false;
    int asked = 0;

private:
    ~LineRules() override = default;
    XChPosition *m_target;
};

TEST_F(ConnectorFixture, TheChartsRulesFormatTheFirstConnectorsLineWhenAskedFor)
{
    XPtr<LineRules> rules;
    rules.Assign(new LineRules(chart.Get(), boxes[0]));
    ASSERT_TRUE(project->InsertObject(rules.Get()));
    COnnector *first = NewConnector(boxes[0], 1);
    COnnector *second = NewConnector(boxes[0], 2);
    Put(*first, COnnector::tagLineValue, 5);
    Put(*second, COnnector::tagLineValue, 5);
    struct Case
    {
        const char *what;
        COnnector *connector;
        bool mode;
        bool empty;
        std::int32_t pattern;
    };
    const Case cases[] = {
        {"connector 1 with rules asked for", first, true, false, LineRules::rulePattern},
        {"without asking for rules", first, false, false, 5},
        {"another connector", second, true, false, 5},
        {"a rule set without rules", first, true, true, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        rules->empty = c.empty;
        XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mWidth);
        ASSERT_TRUE(c.connector->GetProp(&line, c.mode));
        EXPECT_EQ(line.m_pattern, c.pattern);
        EXPECT_TRUE(line.GetMembers() & CLineStyle::mPattern);
        EXPECT_EQ(line.m_startArrow.m_kind, 0) << "an arrow not asked for is not taken";
    }
    EXPECT_EQ(rules->asked, 1) << "only the first case asks the rules";
}

} // namespace kvx::test::ConnectorTest
