// The chart: made in a project under a hierarchy, changed under undo steps, undone and redone;
// its stored fields by file version, read back byte for byte; its split formula and style and
// the header of what it uses.

#include "ChartFixture.h"

namespace kvx::test::ChartTest {

using namespace chart_fixture;

namespace {

TEST_F(ChartFixture, MadeWithItsDefaultsAndKey)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->GetClassId(), ciChart);
    EXPECT_FALSE(chart->IsDeleted());
    EXPECT_EQ(chart->GetKey64() >> 32, -48);
    EXPECT_EQ(static_cast<std::int32_t>(chart->GetKey64()), chart->ChartNumber());
    EXPECT_EQ(chart->GetChartFlags(), 0x8002u);
    XPtr<XObj> report;
    EXPECT_EQ(chart->GetReport(&report), 1) << "the project's first report";
    XPtr<XObj> index;
    chart->GetIndex(&index);
    EXPECT_TRUE(index) << "the project's first directory";
    EXPECT_EQ(chart->GetSummary(nullptr), -1) << "no summary until one is set";
    EXPECT_EQ(chart->NameText(), QStringLiteral("Chart1")) << "made by an edit: named at once";
    EXPECT_TRUE(chart->TextFont() && chart->TextFormat() && chart->TitleFont() &&
                chart->TitleFormat() && chart->Shadow());
    XPtr<XChHierarchy> holder;
    EXPECT_EQ(chart->GetHierarchy(&holder), -1) << "the test hierarchy is no XChHierarchy";
    EXPECT_EQ(chart->SplitKind(), CChart::skNumber);
    EXPECT_EQ(chart->SplitValue().GetInt(), 2);
}

TEST_F(ChartFixture, MadeWhileRecordingIsOffIsNamedChart1)
{
    project->BeginBatch();
    XPtr<CDataUnknown> made = project->CreateObject(hierarchy.Get(), ciChart, 11, nullptr);
    project->EndBatch();
    auto *chart = dynamic_cast<CChart *>(made.Get());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->NameText(), QStringLiteral("Chart1"));
}

TEST_F(ChartFixture, ChangedUnderStepsUndoneAndRedone)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    CDataUnknown *secondReport = TopLevel(ciReport, 2);
    ASSERT_NE(secondReport, nullptr);

    Write(*chart, 116, std::int32_t(7));
    Write(*chart, 74, std::int32_t(2));
    project->OpenStep(0, 0, true);
    chart->SetValue([] {
        XVariant name;
        name.SetText(QStringLiteral("Sales"));
        return name;
    }());
    const std::uint32_t colors[2] = {0x112233, 0x445566};
    chart->SetFieldValue(214, colors, 0);
    project->CloseStep(0, false);

    XPtr<XObj> report;
    chart->GetReport(&report);
    EXPECT_EQ(report ? report->AsDataUnknown() : nullptr, secondReport);
    EXPECT_EQ(chart->NameText(), QStringLiteral("Sales"));

    ChartRecorder changed(currentFileVersion);
    chart->WriteFields(changed);

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->NameText(), QStringLiteral("Chart1")) << "the name it was made with";
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->GetReport(nullptr), 1);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    ChartRecorder original(currentFileVersion);
    chart->WriteFields(original);
    ASSERT_NE(original.Field(116), nullptr);
    EXPECT_EQ(original.Field(116)->data, QByteArray("\0\0\0\0", 4));

    ASSERT_EQ(project->UndoRedo(3), 0);
    ChartRecorder redone(currentFileVersion);
    chart->WriteFields(redone);
    ASSERT_EQ(redone.records.size(), changed.records.size());
    for (std::size_t i = 0; i < changed.records.size(); ++i) {
        SCOPED_TRACE(changed.records[i].tag);
        EXPECT_EQ(redone.records[i].tag, changed.records[i].tag);
        EXPECT_EQ(redone.records[i].data, changed.records[i].data);
    }

    // Undoing the step that made the chart takes it out; redoing brings it back.
    ASSERT_EQ(project->UndoRedo(-4), 0);
    EXPECT_TRUE(chart->IsDeleted());
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_FALSE(chart->IsDeleted());
}

TEST_F(ChartFixture, SplitKindChangeRecordsTheOldValueAndUndoesWhole)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    Write(*chart, 228, std::int32_t(CChart::skObject));
    Write(*chart, 250, std::int32_t(1));
    ASSERT_EQ(chart->SplitKind(), CChart::skObject);

    Write(*chart, 228, std::int32_t(CChart::skNumber));
    EXPECT_EQ(chart->SplitValue().GetInt(), 2) << "a new number split starts at 2";
    ChartRecorder asNumber(currentFileVersion);
    chart->WriteFields(asNumber);
    EXPECT_EQ(asNumber.Field(250), nullptr);
    ASSERT_NE(asNumber.Field(244), nullptr);

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->SplitKind(), CChart::skObject);
    ChartRecorder asObject(currentFileVersion);
    chart->WriteFields(asObject);
    ASSERT_NE(asObject.Field(250), nullptr);
    EXPECT_EQ(asObject.Field(250)->data, QByteArray("\1\0\0\0", 4)) << "the field's id is back";
}

TEST_F(ChartFixture, ACopyTakesTheChartOutOfItsCompletedStateAndBack)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->BeginObjectCopy(chart.Get());
    EXPECT_EQ(chart->GetChartFlags() & CChart::cfCompleted, 0u);
    project->EndObjectCopy(chart.Get());
    EXPECT_EQ(chart->GetChartFlags(), 0x8002u) << "completed, the mode kept";
}

TEST_F(ChartFixture, FlagsFieldAnswersItsMaskForTheCallerToReport)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    const std::uint32_t same = chart->GetChartFlags();
    EXPECT_EQ(chart->ExchAttr(100, &same, 0), 0);
    const std::uint32_t other = same & ~0x2u;
    EXPECT_EQ(chart->ExchAttr(100, &other, 0), 0x800);
    EXPECT_EQ(chart->GetChartFlags(), other);
}

// ---- stored fields by file version ------------------------------------------------------------

TEST_F(ChartFixture, StoredFieldsByVersionReadBackByteForByte)
{
    const std::vector<int> always = {90, 74, 58, 26, 100, 116, 132};
    const std::vector<int> from6 = {212, 214, 228, 244, 266, 276};
    const std::vector<int> from7 = {288, 304, 330, 346, 352, 378, 394, 442, 410, 426};
    const std::vector<int> from71 = {450, 466, 480, 496, 520};
    const std::vector<int> from8 = {530, 554, 560};
    const std::vector<int> named = {3, 10};
    struct Row
    {
        int version;
        std::vector<int> tags;
        const char *why;
    };
    const Row rows[] = {
        {0x500F2, Concat({always, named}), "the oldest record"},
        {0x600F1, Concat({always, named}), "just below 6.242: no split fields, no 212"},
        {0x600F2, Concat({always, from6, named}), "split and colours"},
        {0x700F2, Concat({always, from6, from7, named}), "text, title and shadow formats"},
        {0x710F2, Concat({always, from6, from7, from71, named}), "more chart style values"},
        {0x800F2, Concat({always, from6, from7, from71, from8, named}), "summary"},
        {0x900F2, Concat({always, from6, from7, from71, from8, {577}, named}), "byte block"},
        {currentFileVersion, Concat({always, from6, from7, from71, from8, {577}, named}),
         "the current version"},
    };

    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    const std::int32_t two = 2;
    chart->SetFieldValue(90, &two, 0);
    chart->SetFieldValue(554, &two, 0);
    chart->SetFieldValue(410, &two, 0);
    const std::int32_t value = 9;
    chart->SetFieldValue(212, &value, 0);
    const std::int16_t shortValue = 4;
    chart->SetFieldValue(530, &shortValue, 0);
    const double real = 1.5;
    chart->SetFieldValue(520, &real, 0);
    const unsigned char block[3] = {1, 2, 3};
    chart->SetFieldValue(577, block, 3);
    XVariant name;
    name.SetText(QStringLiteral("Board"));
    chart->SetValue(name);
    project->CloseStep(0, false);

    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ChartRecorder written(row.version);
        chart->WriteFields(written);
        EXPECT_EQ(written.FieldTags(), row.tags);

        // Another chart reads the records as a chart file would give them.
        project->BeginBatch();
        XPtr<CDataUnknown> made = project->CreateObject(hierarchy.Get(), ciChart, 20, nullptr);
        auto *copy = dynamic_cast<CChart *>(made.Get());
        ASSERT_NE(copy, nullptr);
        for (const ChartRecord &record : written.records) {
            if (record.kind == ChartRecord::Field && record.tag != endOfAttributesTag)
                copy->ExchAttr(record.tag, record.data.constData(), record.count);
        }
        ChartRecorder reread(row.version);
        copy->WriteFields(reread);
        project->DeleteObject(copy);
        project->EndBatch();

        ASSERT_EQ(reread.records.size(), written.records.size());
        for (std::size_t i = 0; i < written.records.size(); ++i) {
            const ChartRecord &a = written.records[i];
            const ChartRecord &b = reread.records[i];
            SCOPED_TRACE(a.tag);
            EXPECT_EQ(b.kind, a.kind);
            if (a.kind == ChartRecord::Reference) {
                EXPECT_EQ(b.object, a.object) << "the same objects are declared";
                continue;
            }
            EXPECT_EQ(b.tag, a.tag);
            EXPECT_EQ(b.count, a.count);
            EXPECT_EQ(b.data, a.data);
        }
    }
}

TEST_F(ChartFixture, ColoursAreOneEightByteValueFirstColourLow)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    Write(*chart, 214, std::uint64_t(0x00010203'00A0B0C0ull));
    ChartRecorder written(0x600F2);
    chart->WriteFields(written);
    const ChartRecord *field = written.Field(214);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->data.size(), 8);
    std::uint64_t both = 0;
    std::memcpy(&both, field->data.constData(), 8);
    EXPECT_EQ(both, 0x00010203'00A0B0C0ull);
}

TEST_F(ChartFixture, SplitFormulaIsASubRecordThatReadsBack)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    Write(*chart, 228, std::int32_t(CChart::skFormula));
    const QByteArray formula = CExpression::New(true)->ToBytes();
    project->OpenStep(0, 0, true);
    chart->SetFieldValue(241, formula.constData(), static_cast<int>(formula.size()));
    project->CloseStep(0, false);
    ASSERT_NE(chart->SplitFormula(), nullptr);

    ChartRecorder written(0x600F2);
    chart->WriteFields(written);
    const ChartRecord *field = written.Field(241);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->data, formula);
    EXPECT_EQ(written.Field(244), nullptr);

    // A cut block is refused and the held formula stays.
    project->OpenStep(0, 0, true);
    chart->SetFieldValue(241, formula.constData(), static_cast<int>(formula.size()) - 1);
    project->CloseStep(0, false);
    ASSERT_NE(chart->SplitFormula(), nullptr);
    EXPECT_EQ(chart->SplitFormula()->ToBytes(), formula);

    ASSERT_EQ(project->UndoRedo(-1), 0) << "the refused block left no step to undo";
    EXPECT_EQ(chart->SplitFormula(), nullptr) << "undo took the formula away";
}

TEST_F(ChartFixture, SplitStyleIsFilledFromAndWrittenToTheChartsFields)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    CDataUnknown *field = TopLevel(ciFieldDef, 2);
    ASSERT_NE(field, nullptr);

    XPropAuto<CSplitStyleProp> written(CSplitStyle::AllMembers);
    written.m_splitKind = skFieldValues;
    written.m_criterion.SetObject(field);
    written.m_nameField = XPtr<XObj>(static_cast<XObj *>(field));
    written.m_branchCount = 4;
    project->OpenStep(0, 0, true);
    chart->SetProp(&written);
    project->CloseStep(0, false);
    EXPECT_EQ(chart->SplitKind(), CChart::skObject);
    EXPECT_EQ(chart->SplitField(), field);

    XPropAuto<CSplitStyleProp> read(0);
    ASSERT_TRUE(chart->GetProp(&read, false));
    EXPECT_EQ(read.GetMembers(), CSplitStyle::AllMembers);
    EXPECT_EQ(read.m_splitKind, skFieldValues);
    EXPECT_EQ(read.m_criterion.GetObject(), static_cast<XObj *>(field));
    EXPECT_EQ(read.m_nameField.Get(), static_cast<XObj *>(field));
    EXPECT_EQ(read.m_branchCount, 4);
    EXPECT_TRUE(read.IsEqual(written));

    // A condition split hands out a copy of the chart's formula, never the held one.
    XPropAuto<CSplitStyleProp> condition(CSplitStyle::mSplitKind | CSplitStyle::mCriterion);
    condition.m_splitKind = skLevelCondition;
    const XPtr<CExpression> formula = CExpression::New(true);
    condition.m_criterion.SetObject(formula.Get());
    project->OpenStep(0, 0, true);
    chart->SetProp(&condition);
    project->CloseStep(0, false);
    ASSERT_NE(chart->SplitFormula(), nullptr);
    EXPECT_EQ(chart->SplitFormula()->ToBytes(), formula->ToBytes());
    XPropAuto<CSplitStyleProp> readCondition(CSplitStyle::mCriterion);
    ASSERT_TRUE(chart->GetProp(&readCondition, false));
    auto *copy = dynamic_cast<CExpression *>(readCondition.m_criterion.GetObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, chart->SplitFormula());
    EXPECT_EQ(copy->ToBytes(), formula->ToBytes());

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->SplitKind(), CChart::skObject) << "one property change is one step";
}

TEST_F(ChartFixture, HeaderDeclaresWhatTheChartUsesByVersion)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    CDataUnknown *usedByFormula = TopLevel(ciFieldDef, 1);
    CDataUnknown *splitField = TopLevel(ciFieldDef, 2);
    ASSERT_TRUE(usedByFormula && splitField);
    XObj *fieldPart = static_cast<XObj *>(static_cast<XDataUnknown *>(usedByFormula));
    const QByteArray formula =
        CExpression(new expression::CExprValueNode(fieldPart), nullptr).ToBytes();
    project->OpenStep(0, 0, true);
    const std::int32_t formulaKind = CChart::skFormula;
    const std::int32_t two = 2;
    chart->SetFieldValue(228, &formulaKind, 0);
    chart->SetFieldValue(241, formula.constData(), static_cast<int>(formula.size()));
    chart->SetFieldValue(266, &two, 0);
    chart->SetFieldValue(74, &two, 0);
    project->CloseStep(0, false);
    ASSERT_NE(chart->SplitFormula(), nullptr);

    auto declared = [&](int version) {
        ChartRecorder written(version);
        chart->WriteFields(written);
        std::vector<CDataUnknown *> objects;
        for (const ChartRecord &record : written.records) {
            if (record.kind == ChartRecord::Reference)
                objects.push_back(record.object->AsDataUnknown());
        }
        return objects;
    };
    XPtr<XObj> index;
    chart->GetIndex(&index);
    ASSERT_TRUE(index);
    CDataUnknown *report = TopLevel(ciReport, 2);
    const std::vector<CDataUnknown *> old = {index->AsDataUnknown(), report};
    EXPECT_EQ(declared(0x600F1), old) << "no split before 6.242";
    const std::vector<CDataUnknown *> withSplit = {index->AsDataUnknown(), report, splitField,
                                                   usedByFormula};
    EXPECT_EQ(declared(0x600F2), withSplit);
    const std::vector<CDataUnknown *> current = declared(currentFileVersion);
    ASSERT_EQ(current.size(), withSplit.size() + 5) << "two fonts, two formats, a shadow";
    EXPECT_EQ(current.back(), chart->Shadow());
}

} // namespace

} // namespace kvx::test::ChartTest
