// The chart: made in a project under a hierarchy, changed under undo steps, undone and redone;
// its stored fields by file version, read back byte for byte; its children, sub-chart lists,
// styles and its reactions to deleted and created objects.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OperationDoubles.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"
#include "TopLevelDoubles.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kvx::test {

namespace {

// One record of a chart's stored content, as a writer receives it.
struct ChartRecord
{
    enum EKind { Reference, Field, Child } kind;
    int tag = 0;
    int count = 0;
    QByteArray data;
    XObj *object = nullptr;
};

// A writer offering a chosen file version that keeps everything it is handed; parts delivered
// on demand are asked for at once.
class ChartRecorder final : public XAction
{
public:
    explicit ChartRecorder(int version)
        : m_version(version)
    {}
    void OnReference(XObj *object) override
    {
        records.push_back({ChartRecord::Reference, 0, 0, {}, object});
    }
    void OnField(int tag, const void *data, int count) override
    {
        if (tag == endOfAttributesTag) {
            records.push_back({ChartRecord::Field, tag, count, {}, nullptr});
            return;
        }
        const int type = AttrTypeOf(tag);
        int size = AttrElementSize(type);
        if (AttrIsCounted(type))
            size *= count;
        if (type == atText && count == 0)
            size = 0;
        records.push_back({ChartRecord::Field, tag, count,
                           QByteArray(static_cast<const char *>(data), data ? size : 0), nullptr});
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *child) override { records.push_back({ChartRecord::Child, 0, 0, {}, child}); }
    const int *GetVersion() override { return &m_version; }

    std::vector<int> FieldTags() const
    {
        std::vector<int> tags;
        for (const ChartRecord &record : records) {
            if (record.kind == ChartRecord::Field && record.tag != endOfAttributesTag)
                tags.push_back(record.tag);
        }
        return tags;
    }
    const ChartRecord *Field(int tag) const
    {
        for (const ChartRecord &record : records) {
            if (record.kind == ChartRecord::Field && record.tag == tag)
                return &record;
        }
        return nullptr;
    }

    std::vector<ChartRecord> records;

private:
    int m_version;
};

std::vector<int> Concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A project with a scenario, a hierarchy under it and two reports, profiles, directories and
// summaries, the top-level classes made by their stand-ins.
class ChartFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = CProject::MakeProject();
        ASSERT_TRUE(project->Attach());
        scenario = MakeNode(project.Get(), 1);
        scenario->reportedClassId = ciScenario;
        ASSERT_TRUE(project->InsertObject(scenario.Get()));
        hierarchy = MakeNode(scenario.Get(), 2);
        hierarchy->reportedClassId = ciHierarchy;
        ASSERT_TRUE(project->InsertObject(hierarchy.Get()));
        project->BeginBatch();
        for (int classId : {int(ciReport), int(ciIndex), int(ciSummary), int(ciFieldDef)}) {
            project->CreateObject(project.Get(), classId, 1, nullptr);
            project->CreateObject(project.Get(), classId, 2, nullptr);
        }
        project->EndBatch();
        project->ClearHistory(true, true);
    }
    void TearDown() override
    {
        hierarchy.Release();
        scenario.Release();
        if (project) {
            project->Detach();
            project.Release();
        }
    }

    /// A chart made in a step of its own.
    XPtr<CChart> MakeChart(int id)
    {
        project->OpenStep(0, 0, true);
        XPtr<CDataUnknown> made = project->CreateObject(hierarchy.Get(), ciChart, id, nullptr);
        project->CloseStep(0, false);
        return XPtr<CChart>(dynamic_cast<CChart *>(made.Get()));
    }
    CDataUnknown *TopLevel(int classId, int id)
    {
        XPtr<XObj> found;
        project->FindChild(classId, id, &found);
        return found ? found->AsDataUnknown() : nullptr;
    }
    /// Writes one field through the chart in a step of its own.
    template <class T> void Write(CChart &chart, int tag, T value)
    {
        project->OpenStep(0, 0, true);
        chart.SetFieldValue(tag, &value, 0);
        project->CloseStep(0, false);
    }

    TopLevelDoubles doubles;
    XPtr<CProject> project;
    XPtr<TestNode> scenario;
    XPtr<TestNode> hierarchy;
};

// ---- made, changed, undone, redone ------------------------------------------------------------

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
    EXPECT_FALSE(chart->HasName()) << "made while recording: no name";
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
    EXPECT_FALSE(chart->HasName());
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

TEST_F(ChartFixture, ReferenceToAnObjectOfAnotherClassGivesNone)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    Write(*chart, 554, std::int32_t(7)); // no summary 7
    EXPECT_EQ(chart->GetSummary(nullptr), -1);
    Write(*chart, 330, std::int32_t(123456)); // no such font
    EXPECT_EQ(chart->TextFont(), nullptr);
}

// ---- reactions ------------------------------------------------------------------------------

TEST_F(ChartFixture, DeletedReportIsReplacedByTheRemainingOne)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->GetReport(nullptr), 1);
    project->OpenStep(0, 0, true);
    chart->OnObjectDeleted(TopLevel(ciReport, 1));
    project->CloseStep(0, false);
    EXPECT_EQ(chart->GetReport(nullptr), 2);

    project->OpenStep(0, 0, true);
    chart->OnObjectDeleted(TopLevel(ciReport, 2));
    project->CloseStep(0, false);
    EXPECT_EQ(chart->GetReport(nullptr), 1) << "report 1 is still in the project";

    ASSERT_EQ(project->UndoRedo(-2), 0);
    EXPECT_EQ(chart->GetReport(nullptr), 1);
}

TEST_F(ChartFixture, DeletedFieldDefinitionLeavesStyleAndSplit)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    const std::int32_t one = 1;
    const std::int32_t objectKind = CChart::skObject;
    chart->SetFieldValue(410, &one, 0);
    chart->SetFieldValue(266, &one, 0);
    chart->SetFieldValue(228, &objectKind, 0);
    chart->SetFieldValue(250, &one, 0);
    project->CloseStep(0, false);
    CDataUnknown *field = TopLevel(ciFieldDef, 1);
    ASSERT_EQ(chart->StyleField(0), field);

    project->OpenStep(0, 0, true);
    chart->OnObjectDeleted(field);
    project->CloseStep(0, false);
    EXPECT_EQ(chart->StyleField(0), nullptr);
    EXPECT_EQ(chart->SplitField(), nullptr);
    EXPECT_EQ(chart->SplitKind(), CChart::skNumber);
    EXPECT_EQ(chart->SplitValue().GetInt(), 2);

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->StyleField(0), field);
    EXPECT_EQ(chart->SplitField(), field);
    EXPECT_EQ(chart->SplitKind(), CChart::skObject);
}

TEST_F(ChartFixture, CreatedSummaryBecomesTheChartsWhenItHasNone)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    chart->OnObjectCreated(TopLevel(ciSummary, 2));
    chart->OnObjectCreated(TopLevel(ciSummary, 1));
    project->CloseStep(0, false);
    EXPECT_EQ(chart->GetSummary(nullptr), 2) << "the first one created is kept";
}

// ---- styles ---------------------------------------------------------------------------------

TEST_F(ChartFixture, TitleTextStyleIsTahomaAndChangesThroughSharedFormats)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    XPropAuto<CTextStyle2Prop> title;
    ASSERT_TRUE(chart->GetProp(&title, false));
    EXPECT_EQ(title.FaceName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(title.m_font.lfHeight, -8);
    EXPECT_EQ(title.GetApplicableMembers() & CTextStyle::mWordWrap, 0);

    CDataUnknown *font = chart->TitleFont();
    CDataUnknown *format = chart->TitleFormat();
    XPropAuto<CTextStyle2Prop> bigger(CTextStyle::mHeight);
    bigger.m_font.lfHeight = -20;
    project->OpenStep(0, 0, true);
    chart->SetProp(&bigger);
    project->CloseStep(0, false);
    EXPECT_EQ(chart->TitleFont(), font) << "the face did not change";
    EXPECT_NE(chart->TitleFormat(), format);
    XPropAuto<CTextStyle2Prop> after;
    chart->GetProp(&after, false);
    EXPECT_EQ(after.m_font.lfHeight, -20);
    EXPECT_EQ(after.FaceName(), QStringLiteral("Tahoma"));

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->TitleFormat(), format);
}

TEST_F(ChartFixture, KindsWithoutAStyleClassAnswerFalseAndEmpty)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    XPropAuto<CTextStyleProp> text;
    EXPECT_TRUE(chart->GetProp(&text, false));
    XPropAuto<CBoxStyleProp> box(0xff);
    EXPECT_FALSE(chart->GetProp(&box, false));
    EXPECT_EQ(box.GetMembers(), 0);
}

// ---- children and sub-chart lists -----------------------------------------------------------

TEST_F(ChartFixture, OwnSubChartAndModes)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->SetMultiSubChart(true)) << "a new chart is in multi-sub-chart mode";
    EXPECT_TRUE(chart->SetMultiSubChart(false));
    EXPECT_FALSE(chart->SetMultiSubChart(false));
    XPtr<XIterator> subCharts;
    chart->GetSubCharts(&subCharts);
    ASSERT_TRUE(subCharts);
    EXPECT_EQ(subCharts->Count(), 1) << "only the chart's own sub-chart, outside multi mode";
    XPtr<XIterator> children;
    chart->GetChildren(ciBoxDesign, &children);
    ASSERT_TRUE(children);
    EXPECT_EQ(children->Count(), 0);
    EXPECT_TRUE(chart->IsPlainView());
    EXPECT_FALSE(chart->TakeNewlyCreated());
}

// ---- children and sub-chart lists, with stand-ins of the child classes ----------------------

// A child of a chart in place of the classes the engine does not have yet: sub-charts, box
// designs, drawings and the rule set.
class ChartPartNode final : public TestNode, public XChSubChart, public XChBoxDesign
{
public:
    ChartPartNode(CDataUnknown *holder, int id, int classId)
        : TestNode(holder, id)
    {
        reportedClassId = classId;
    }
};

// While it lives the registry makes chart parts of those classes and logs (class, id).
struct ChartPartMakers
{
    ChartPartMakers()
    {
        for (int classId : {int(ciSubChart), int(ciBoxDesign), int(ciDrawing), int(ciClamping)}) {
            creators.push_back(std::make_unique<StandInCreator>(
                classId, [this, classId](CDataUnknown *holder, int id) -> CDataUnknown * {
                    made.emplace_back(classId, id);
                    return new ChartPartNode(holder, id, classId);
                }));
        }
    }
    std::vector<int> IdsMade(int classId) const
    {
        std::vector<int> ids;
        for (const auto &[madeClass, id] : made) {
            if (madeClass == classId)
                ids.push_back(id);
        }
        return ids;
    }

    std::vector<std::pair<int, int>> made;
    std::vector<std::unique_ptr<StandInCreator>> creators;
};

std::vector<int> IdsOf(XIterator *objects)
{
    std::vector<int> ids;
    if (!objects)
        return ids;
    objects->Reset();
    XPtr<XObj> object;
    while (objects->Next(object))
        ids.push_back(object->AsDataUnknown()->GetId());
    return ids;
}

TEST_F(ChartFixture, AttachMakesTheOwnSubChartsAndRuleSet)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    EXPECT_EQ(parts.IdsMade(ciClamping), std::vector<int>({10}));
    EXPECT_EQ(parts.IdsMade(ciSubChart), std::vector<int>({10, -1, -1}));
    EXPECT_TRUE(chart->GetChartSubChart(nullptr));
    EXPECT_EQ(chart->GetClamping(nullptr), 10);
    XPtr<XIterator> subCharts;
    chart->GetSubCharts(&subCharts);
    EXPECT_EQ(IdsOf(subCharts.Get()), std::vector<int>({10})) << "the spare ones are not listed";
}

TEST_F(ChartFixture, SubChartListsFollowTheMode)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    const int second = chart->AddSubChart(nullptr);
    const int third = chart->AddSubChart(nullptr);
    project->CloseStep(0, false);
    ASSERT_NE(second, -1);
    ASSERT_NE(third, -1);

    XPtr<XIterator> all;
    chart->GetSubCharts(&all);
    EXPECT_EQ(IdsOf(all.Get()), std::vector<int>({10, second, third}));
    EXPECT_TRUE(chart->FindSubChart(third, nullptr));

    chart->SetMultiSubChart(false);
    XPtr<XIterator> first;
    chart->GetSubCharts(&first);
    EXPECT_EQ(IdsOf(first.Get()), std::vector<int>({10}));
    EXPECT_FALSE(chart->FindSubChart(third, nullptr));
    EXPECT_TRUE(chart->FindSubChart(10, nullptr));
    XPtr<XIterator> children;
    chart->GetChildren(ciSubChart, &children);
    EXPECT_EQ(IdsOf(children.Get()).size(), 3u) << "children are listed in multi mode";
    EXPECT_FALSE(chart->SetMultiSubChart(true)) << "the walk left the mode as it was";

    project->OpenStep(0, 0, true);
    chart->RemoveExtraSubCharts();
    project->CloseStep(0, false);
    EXPECT_EQ(chart->MainSubChartCount(), 1u);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->MainSubChartCount(), 3u);
}

TEST_F(ChartFixture, BoxDesignsAreMadeFromTheLevelsTheyDeriveFrom)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    EXPECT_TRUE(chart->GetBoxDesign(2, nullptr));
    EXPECT_EQ(parts.IdsMade(ciBoxDesign), std::vector<int>({-1, 1, 2}));
    EXPECT_FALSE(chart->GetBoxDesign(-2, nullptr));
    XPtr<XChBoxDesign> deepest;
    EXPECT_TRUE(chart->GetBoxDesign(20, &deepest));
    project->CloseStep(0, false);
    ASSERT_TRUE(deepest);
    EXPECT_EQ(static_cast<XObj *>(deepest.Get())->AsDataUnknown()->GetId(), 15);
    XPtr<XIterator> designs;
    chart->GetChildren(ciBoxDesign, &designs);
    const std::vector<int> levels = IdsOf(designs.Get());
    ASSERT_EQ(levels.size(), 16u);
    EXPECT_EQ(levels.front(), -1);
    EXPECT_EQ(levels.back(), 15);
}

TEST_F(ChartFixture, DrawingsArePlacedBeforeAndAfterOthersUndoably)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    std::vector<XPtr<CDataUnknown>> drawings;
    for (int id : {31, 32, 33})
        drawings.push_back(project->CreateObject(chart.Get(), ciDrawing, id, nullptr));
    project->CloseStep(0, false);
    auto order = [&] {
        std::vector<int> ids;
        for (CDataUnknown *drawing : chart->FreeDrawings())
            ids.push_back(drawing->GetId());
        return ids;
    };
    ASSERT_EQ(order(), std::vector<int>({31, 32, 33}));

    CDataUnknown *lastBeforeFirst[2] = {drawings[2].Get(), drawings[0].Get()};
    project->OpenStep(0, 0, true);
    chart->SetFieldValue(-20, lastBeforeFirst, ciDrawing);
    project->CloseStep(0, false);
    EXPECT_EQ(order(), std::vector<int>({33, 31, 32}));

    CDataUnknown *firstToFront[2] = {drawings[0].Get(), nullptr};
    project->OpenStep(0, 0, true);
    chart->SetFieldValue(-36, firstToFront, ciDrawing);
    project->CloseStep(0, false);
    EXPECT_EQ(order(), std::vector<int>({31, 33, 32}));

    chart->SetFieldValue(-20, lastBeforeFirst, 0); // another length: ignored
    EXPECT_EQ(order(), std::vector<int>({31, 33, 32}));

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(order(), std::vector<int>({33, 31, 32}));
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(order(), std::vector<int>({31, 32, 33}));
    ASSERT_EQ(project->UndoRedo(2), 0);
    EXPECT_EQ(order(), std::vector<int>({31, 33, 32}));
}

TEST_F(ChartFixture, DeletedChartEmptiesItselfAndComesBackWhole)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    chart->AddSubChart(nullptr);
    chart->GetBoxDesign(0, nullptr);
    const std::int32_t two = 2;
    chart->SetFieldValue(554, &two, 0);
    project->CloseStep(0, false);
    ChartRecorder before(currentFileVersion);
    chart->WriteFields(before);

    project->OpenStep(0, 0, true);
    project->DeleteObject(chart.Get());
    project->CloseStep(0, false);
    EXPECT_TRUE(chart->IsDeleted());
    EXPECT_EQ(chart->MainSubChartCount(), 0u);
    EXPECT_EQ(chart->GetSummary(nullptr), -1);

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(chart->IsDeleted());
    ChartRecorder after(currentFileVersion);
    chart->WriteFields(after);
    EXPECT_EQ(after.FieldTags(), before.FieldTags());
    EXPECT_EQ(chart->GetSummary(nullptr), 2);
    EXPECT_EQ(chart->MainSubChartCount(), 2u);
}

} // namespace

} // namespace kvx::test
