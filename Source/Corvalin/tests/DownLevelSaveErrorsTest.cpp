// The check a down-level save runs before it writes, and the save errors it finds, solved or
// refused as the save request's error handling asks them: field definitions past 29 or none,
// boxes deeper than 50 levels, child sub-charts, drawings bound to the chart area, and more
// boxes than 16-bit numbers hold.

#include "ChartFileFixture.h"
#include "ChartRecordSink.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/XSaveError.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartDownLevel/BoxCountLimit.h"
#include "Corvalin/ChartDownLevel/BoxLevelLimit.h"
#include "Corvalin/ChartDownLevel/ChildSubChart.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTables.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveCheck.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/ChartDownLevel/EmptySubChart.h"
#include "Corvalin/ChartDownLevel/FieldDefLimit.h"
#include "Corvalin/ChartDownLevel/RebindDrawing.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <type_traits>
#include <vector>

namespace kvx::test::DownLevelSaveErrorsTest {

using namespace chart_file;

/// The lengths the save request hands a rebinding: header height, title height, width and
/// height of the current chart (inches).
constexpr std::array<double, 4> chartLengths = {0.75, 0.5, 10.0, 8.0};

/// The save request's handling of a check's errors, as the application shell does it once the
/// user was warned: every error is asked to solve itself in order, the rebinding with the
/// chart's lengths and every other kind with -1; the first refusal stops the loop.
class CFakeErrorDriver
{
public:
    bool solveErrors(XIterator *errors)
    {
        kinds.clear();
        if (!errors)
            return true;
        errors->xiRestart();
        XPtr<XObj> next;
        while (errors->Next(next) && next) {
            auto *error = dynamic_cast<XSaveError *>(next.Get());
            if (!error)
                return false;
            kinds.push_back(error->GetKind());
            const bool solved = error->GetKind() == ZTX::ERebindDrawing::kind
                                    ? error->Solve(0, chartLengths)
                                    : error->Solve(-1, {});
            if (!solved)
                return false;
        }
        return true;
    }
    std::vector<int> kinds;
};

/// A save request of the whole project whose errors go to the driver (`refuse`: the user says
/// no before any error is asked, as after the warning).
class CDrivenChoice final : public XSaveChoice, public CObj
{
public:
    CDrivenChoice(CProject &project, CFakeErrorDriver &driver, bool refuse)
        : m_project(project)
        , m_driver(driver)
        , m_refuse(refuse)
    {}
    bool solveErrors(XIterator *errors) override
    {
        ++asked;
        return !m_refuse && m_driver.solveErrors(errors);
    }
    XObj *getTopChoice() override { return static_cast<XChProject *>(&m_project); }
    long getTopLevel() override { return 0; }
    bool enumChoices(int, XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return true;
    }
    bool enumExtraChoices(XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    bool enumFlags(int *) override { return false; }
    bool acceptPrepared(XObj *) override { return true; }

    int asked = 0;

private:
    CProject &m_project;
    CFakeErrorDriver &m_driver;
    bool m_refuse;
};

/// The kinds of the errors of a check, in their order.
std::vector<int> kindsOf(XIterator *errors)
{
    std::vector<int> kinds;
    if (!errors)
        return kinds;
    errors->xiRestart();
    XPtr<XObj> next;
    while (errors->Next(next) && next) {
        auto *error = dynamic_cast<XSaveError *>(next.Get());
        kinds.push_back(error ? error->GetKind() : 0);
    }
    return kinds;
}

/// The error of `kind` among `errors`; null when there is none.
XSaveError *errorOf(XIterator *errors, int kind)
{
    if (!errors)
        return nullptr;
    errors->xiRestart();
    XPtr<XObj> next;
    while (errors->Next(next) && next) {
        auto *error = dynamic_cast<XSaveError *>(next.Get());
        if (error && error->GetKind() == kind)
            return error; // the list holds it
    }
    return nullptr;
}

class CNoTables final : public ZTX::IDownLevelBoxTables
{
public:
    void CollectBox(XChPosition *) override {}
    int LayoutNumberOf(XChPosition *) override { return -1; }
    int BackgroundNumberOf(XChPosition *) override { return -1; }
    bool WriteFieldValues(XChPosition *) override { return true; }
};

class DownLevelSaveErrors : public ::testing::Test
{
protected:
    /// A new project holding a generated organisation of `boxes` boxes, without persons, whose
    /// first chart's main sub-chart is the one a save writes.
    void generate(int boxes, COrgGenerator::EShape shape = COrgGenerator::EShape::Organisation)
    {
        project = emptyProject(host);
        ASSERT_TRUE(project);
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetWithPersons(false);
        generator->SetShape(shape);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        auto *chart = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(generator->Charts().front()));
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&main) && main);
        subChart = dynamic_cast<CSubChart *>(main.Get());
        // The document shows that sub-chart: it is the project's own.
        project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
        ASSERT_EQ(ZTX::DownLevelSubChartOf(project.Get()), subChart);
    }

    void TearDown() override
    {
        generator.reset();
        if (project)
            project->ClearHistory(true, true);
    }

    /// The project's field definitions in their order.
    std::vector<XPtr<XObj>> fieldDefs() { return ZTX::DownLevelFieldDefsOf(*project); }

    /// Adds field definitions until the project has `count`.
    void fillFieldDefs(std::size_t count)
    {
        CDoingScope step(project.Get());
        while (fieldDefs().size() < count) {
            XPtr<XChFieldDef> field;
            ASSERT_NE(project->NewFieldDef(&field, -1), -1);
            XVariant name;
            name.SetText(QStringLiteral("Field %1").arg(fieldDefs().size()));
            project->ExecuteCommand(XCommand(static_cast<XObj *>(field.Get()), name));
        }
    }

    /// Deletes every field definition.
    void clearFieldDefs() { ZTX::DownLevelDelete(*project, fieldDefs()); }

    XPtr<XIterator> check(bool expected = true)
    {
        XPtr<XIterator> errors;
        EXPECT_EQ(ZTX::CheckDownLevelSave(project.Get(), &errors), expected);
        EXPECT_EQ(bool(errors), expected);
        return errors;
    }

    /// A drawing of the sub-chart's chart on its page, bound as `horizontal` and `vertical`
    /// say, its rectangle `rect`.
    XPtr<CDrawing> boundDrawing(std::int32_t horizontal, std::int32_t vertical, const CDRect &rect)
    {
        XPtr<XChart> chart;
        subChart->GetChart(&chart);
        auto *own = dynamic_cast<CChart *>(chart.Get());
        XPtr<CDrawing> drawing;
        EXPECT_NE(own->AddDrawing({&drawing, nullptr, CDrawing::childNone}), -1);
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2 |
                                           CDrawingStyle::mTop | CDrawingStyle::mLeft |
                                           CDrawingStyle::mRight | CDrawingStyle::mBottom);
        style.m_options1 = horizontal;
        style.m_options2 = vertical;
        style.m_rect = rect;
        project->ExecuteCommand(
            XCommand(static_cast<XObj *>(static_cast<XDataUnknown *>(drawing.Get())),
                     static_cast<XProperty *>(&style)));
        return drawing;
    }

    static CDrawingStyle styleOf(CDrawing &drawing)
    {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::AllMembers);
        drawing.GetProp(&style, false);
        return style;
    }

    Host host;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    CSubChart *subChart = nullptr;
};

TEST_F(DownLevelSaveErrors, AProjectTheLayoutHoldsGivesNoList)
{
    generate(40);
    ASSERT_EQ(fieldDefs().size(), std::size_t(COrgFields::fieldCount));
    check(false);
}

TEST_F(DownLevelSaveErrors, ThirtyFiveFieldDefinitionsLoseTheThirtiethOnwards)
{
    generate(10);
    fillFieldDefs(35);
    const std::vector<XPtr<XObj>> before = fieldDefs();
    XPtr<XIterator> errors = check();
    EXPECT_EQ(kindsOf(errors.Get()), std::vector<int>{ZTX::EFieldDefLimit::kind});
    CFakeErrorDriver driver;
    ASSERT_TRUE(driver.solveErrors(errors.Get()));
    const std::vector<XPtr<XObj>> after = fieldDefs();
    ASSERT_EQ(after.size(), 29u);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].Get(), before[i].Get()) << "the first 29 stay, in their order";
    check(false);
}

TEST_F(DownLevelSaveErrors, NoFieldDefinitionGivesNameAndTitle)
{
    generate(10);
    clearFieldDefs();
    ASSERT_TRUE(fieldDefs().empty());
    XPtr<XIterator> errors = check();
    XSaveError *error = errorOf(errors.Get(), ZTX::EFieldDefLimit::kind);
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(error->Solve(-1, {}));
    const std::vector<XPtr<XObj>> made = fieldDefs();
    ASSERT_EQ(made.size(), 2u);
    const char *names[] = {"Name", "Title"};
    const std::int32_t schemas[] = {0x702, 0x601};
    for (std::size_t i = 0; i < made.size(); ++i) {
        XVariant name;
        made[i]->AsDataUnknown()->GetValue(name);
        EXPECT_EQ(name.GetText(), QString::fromLatin1(names[i]));
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
        ASSERT_TRUE(made[i]->AsDataUnknown()->GetProp(&style, false));
        EXPECT_EQ(style.m_schema, schemas[i]);
    }
    check(false);
}

TEST_F(DownLevelSaveErrors, AnIdAnswerDeletesThatDefinitionOnly)
{
    generate(10);
    fillFieldDefs(31);
    XPtr<XIterator> errors = check();
    XSaveError *error = errorOf(errors.Get(), ZTX::EFieldDefLimit::kind);
    ASSERT_NE(error, nullptr);
    XPtr<XObj> chosen = fieldDefs().at(4);
    const long id = chosen->AsFieldDef()->GetId();
    EXPECT_FALSE(error->Solve(int(id), {})) << "30 remain";
    const std::vector<XPtr<XObj>> after = fieldDefs();
    EXPECT_EQ(after.size(), 30u);
    for (const XPtr<XObj> &field : after)
        EXPECT_NE(field.Get(), chosen.Get());
}

TEST_F(DownLevelSaveErrors, BoxesDeeperThanFiftyLevelsAreDeleted)
{
    generate(53, COrgGenerator::EShape::Chain);
    ASSERT_EQ(ZTX::DownLevelDeepestLevel(*subChart), 53);
    XPtr<XIterator> errors = check();
    EXPECT_EQ(kindsOf(errors.Get()), std::vector<int>{ZTX::EBoxLevelLimit::kind});
    CFakeErrorDriver driver;
    ASSERT_TRUE(driver.solveErrors(errors.Get()));
    EXPECT_EQ(ZTX::DownLevelDeepestLevel(*subChart), 50);
    EXPECT_EQ(ZTX::DownLevelBoxesOf(*subChart).size(), 50u);
    check(false);
}

TEST_F(DownLevelSaveErrors, ALevelLimitAboveTheDepthDeletesNothingAndFails)
{
    generate(55, COrgGenerator::EShape::Chain);
    XPtr<XIterator> errors = check();
    XSaveError *error = errorOf(errors.Get(), ZTX::EBoxLevelLimit::kind);
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->Solve(60, {}));
    EXPECT_EQ(ZTX::DownLevelBoxesOf(*subChart).size(), 55u);
    EXPECT_FALSE(error->Solve(52, {})) << "52 levels still pass the layout's 50";
    EXPECT_EQ(ZTX::DownLevelDeepestLevel(*subChart), 52) << "the boxes below 52 are gone";
}

TEST_F(DownLevelSaveErrors, DrawingsBoundToTheChartAreaAreMovedAndUnbound)
{
    generate(10);
    struct Row
    {
        std::int32_t horizontal;
        std::int32_t vertical;
        double dx;
        double dy;
    };
    const Row rows[] = {
        {ZTX::ERebindDrawing::bindCentre, 0, 5.0, 0.0},
        {ZTX::ERebindDrawing::bindRight, ZTX::ERebindDrawing::bindTop, 10.0, 1.25},
        {0, ZTX::ERebindDrawing::bindMiddle, 0.0, 4.0},
        {0, ZTX::ERebindDrawing::bindBottom, 0.0, 8.0},
    };
    const CDRect start(1.0, 2.0, 3.0, 2.5);
    std::vector<XPtr<CDrawing>> drawings;
    for (const Row &row : rows)
        drawings.push_back(boundDrawing(row.horizontal, row.vertical, start));
    XPtr<CDrawing> free = boundDrawing(0, 0, start);

    XPtr<XIterator> errors = check();
    EXPECT_EQ(kindsOf(errors.Get()), std::vector<int>{ZTX::ERebindDrawing::kind});
    auto *rebind = dynamic_cast<ZTX::ERebindDrawing *>(errorOf(errors.Get(), ZTX::ERebindDrawing::kind));
    ASSERT_NE(rebind, nullptr);
    EXPECT_EQ(rebind->DrawingCount(), 4u) << "one error for every bound drawing, none for the free one";
    EXPECT_FALSE(rebind->Solve(0, std::span<const double>(chartLengths.data(), 2)))
        << "the answer 0 needs the four lengths";
    EXPECT_FALSE(rebind->Solve(3, chartLengths));

    CFakeErrorDriver driver;
    ASSERT_TRUE(driver.solveErrors(errors.Get()));
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        const CDrawingStyle style = styleOf(*drawings[i]);
        EXPECT_EQ(style.m_options1, 0);
        EXPECT_EQ(style.m_options2, 0);
        EXPECT_DOUBLE_EQ(style.m_rect.left, start.left + rows[i].dx) << "row " << i;
        EXPECT_DOUBLE_EQ(style.m_rect.right, start.right + rows[i].dx) << "row " << i;
        EXPECT_DOUBLE_EQ(style.m_rect.top, start.top + rows[i].dy) << "row " << i;
        EXPECT_DOUBLE_EQ(style.m_rect.bottom, start.bottom + rows[i].dy) << "row " << i;
    }
    EXPECT_DOUBLE_EQ(styleOf(*free).m_rect.left, start.left);
    check(false);
}

TEST_F(DownLevelSaveErrors, DeletingBoundDrawingsSolvesTheRebinding)
{
    generate(10);
    XPtr<CDrawing> drawing = boundDrawing(ZTX::ERebindDrawing::bindCentre, 0, CDRect(0, 0, 1, 1));
    XPtr<XIterator> errors = check();
    XSaveError *error = errorOf(errors.Get(), ZTX::ERebindDrawing::kind);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->Solve(-1, {}));
    EXPECT_TRUE(drawing->IsDeleted());
    check(false);
}

TEST_F(DownLevelSaveErrors, ChildSubChartsAreDeleted)
{
    generate(30);
    for (int i : {1, 2}) {
        XPtr<XChSubChart> made;
        CDoingScope step(project.Get());
        ASSERT_TRUE(generator->Boxes().at(std::size_t(i))->CreateSubChart(&made, true));
    }
    ASSERT_EQ(ZTX::DownLevelChildSubCharts(*subChart).size(), 2u);
    XPtr<XIterator> errors = check();
    EXPECT_EQ(kindsOf(errors.Get()), std::vector<int>{ZTX::EChildSubChart::kind});
    CFakeErrorDriver driver;
    ASSERT_TRUE(driver.solveErrors(errors.Get()));
    EXPECT_TRUE(ZTX::DownLevelChildSubCharts(*subChart).empty());
    check(false);
}

TEST_F(DownLevelSaveErrors, ChildSubChartsWithALevelAnswerSolveTheLevelsToo)
{
    generate(30);
    {
        XPtr<XChSubChart> made;
        CDoingScope step(project.Get());
        ASSERT_TRUE(generator->Boxes().at(1)->CreateSubChart(&made, true));
    }
    XPtr<XIterator> errors = check();
    XSaveError *error = errorOf(errors.Get(), ZTX::EChildSubChart::kind);
    ASSERT_NE(error, nullptr);
    const int deepest = ZTX::DownLevelDeepestLevel(*subChart);
    ASSERT_GT(deepest, 1);
    EXPECT_TRUE(error->Solve(1, {}));
    EXPECT_TRUE(ZTX::DownLevelChildSubCharts(*subChart).empty());
    EXPECT_EQ(ZTX::DownLevelDeepestLevel(*subChart), 1) << "only the top box is left";
}

TEST_F(DownLevelSaveErrors, NoSubChartToSaveIsRefused)
{
    generate(3);
    project->ExchAttr(-68, nullptr, ciSubChart);
    XPtr<XIterator> errors = check();
    EXPECT_EQ(kindsOf(errors.Get()), std::vector<int>{ZTX::EEmptySubChart::kind});
    CFakeErrorDriver driver;
    EXPECT_FALSE(driver.solveErrors(errors.Get()));
}

TEST_F(DownLevelSaveErrors, ErrorsComeInTheOrderOfTheCheckAndTheFirstRefusalStops)
{
    generate(55, COrgGenerator::EShape::Chain);
    fillFieldDefs(33);
    boundDrawing(ZTX::ERebindDrawing::bindRight, 0, CDRect(0, 0, 1, 1));
    XPtr<XIterator> errors = check();
    const std::vector<int> expected = {ZTX::EFieldDefLimit::kind, ZTX::EBoxLevelLimit::kind,
                                       ZTX::ERebindDrawing::kind};
    EXPECT_EQ(kindsOf(errors.Get()), expected);
    CFakeErrorDriver driver;
    ASSERT_TRUE(driver.solveErrors(errors.Get()));
    EXPECT_EQ(driver.kinds, expected);
    check(false);
}

TEST_F(DownLevelSaveErrors, MoreBoxesThanSixteenBitNumbersHoldAreRefusedNeverWrapped)
{
    generate(ZTX::CDownLevelBoxTree::boxLimit + 1);
    EXPECT_GT(ZTX::CDownLevelBoxTree::CountBoxNumbers(*subChart), 65535);
    XPtr<XIterator> errors = check();
    EXPECT_EQ(kindsOf(errors.Get()), std::vector<int>{ZTX::EBoxCountLimit::kind});
    CFakeErrorDriver driver;
    EXPECT_FALSE(driver.solveErrors(errors.Get())) << "the save is refused";

    // Written regardless, the tree stops at the last number instead of wrapping to 0.
    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream records(sink.Get());
    CNoTables tables;
    ZTX::CDownLevelBoxRecords boxRecords(records, tables);
    ZTX::CDownLevelBoxTree tree(records, *subChart, boxRecords, tables);
    EXPECT_FALSE(tree.WriteBoxTree());
    EXPECT_FALSE(records.Holds());
    EXPECT_EQ(tree.BoxCount(), ZTX::CDownLevelBoxTree::boxLimit);
}

TEST_F(DownLevelSaveErrors, EverySaveErrorIsReportedBeforeAnythingIsWritten)
{
    // Each case the layout cannot hold, saved to a file that holds an earlier save: the save
    // hands the errors to the request before writing; solved, the file holds the project as
    // solving left it; refused (or left unsolved), the save answers 11 and the file is as it
    // was.
    using Self = std::remove_pointer_t<decltype(this)>;
    struct Row
    {
        const char *what;
        std::function<void(Self &)> make;
        std::vector<int> kinds;
        bool refuse;
        int result;
        /// What the file read back holds after a save that went through.
        std::function<void(CProject &)> holds;
    };
    auto subChartOf = [](CProject &read) {
        return dynamic_cast<CSubChart *>(read.Document().OwnSubChart());
    };
    const Row rows[] = {
        {"no sub-chart to save",
         [](Self &t) {
             t.generate(5);
             t.project->ExchAttr(-68, nullptr, ciSubChart);
         },
         {ZTX::EEmptySubChart::kind}, false, prStopped, nullptr},
        {"child sub-charts",
         [](Self &t) {
             t.generate(20);
             XPtr<XChSubChart> made;
             CDoingScope step(t.project.Get());
             ASSERT_TRUE(t.generator->Boxes().at(2)->CreateSubChart(&made, true));
         },
         {ZTX::EChildSubChart::kind}, false, prOk,
         [&](CProject &read) {
             ASSERT_NE(subChartOf(read), nullptr);
             EXPECT_TRUE(ZTX::DownLevelChildSubCharts(*subChartOf(read)).empty());
         }},
        {"35 field definitions",
         [](Self &t) {
             t.generate(10);
             t.fillFieldDefs(35);
         },
         {ZTX::EFieldDefLimit::kind}, false, prOk,
         [](CProject &read) { EXPECT_EQ(ZTX::DownLevelFieldDefsOf(read).size(), 29u); }},
        {"no field definition",
         [](Self &t) {
             t.generate(10);
             t.clearFieldDefs();
         },
         {ZTX::EFieldDefLimit::kind}, false, prOk,
         [](CProject &read) {
             const std::vector<XPtr<XObj>> fields = ZTX::DownLevelFieldDefsOf(read);
             ASSERT_EQ(fields.size(), 2u);
             XVariant name;
             fields[1]->AsDataUnknown()->GetValue(name);
             EXPECT_EQ(name.GetText(), QStringLiteral("Title"));
         }},
        {"53 levels", [](Self &t) { t.generate(53, COrgGenerator::EShape::Chain); },
         {ZTX::EBoxLevelLimit::kind}, false, prOk,
         [&](CProject &read) {
             ASSERT_NE(subChartOf(read), nullptr);
             EXPECT_EQ(ZTX::DownLevelDeepestLevel(*subChartOf(read)), 50);
         }},
        {"a drawing bound to the chart area",
         [](Self &t) {
             t.generate(10);
             t.boundDrawing(ZTX::ERebindDrawing::bindCentre, 0, CDRect(1.0, 2.0, 2.0, 2.5));
         },
         {ZTX::ERebindDrawing::kind}, false, prOk,
         [&](CProject &read) {
             ASSERT_NE(subChartOf(read), nullptr);
             const std::vector<XPtr<XObj>> drawings = ZTX::DownLevelDrawingsOf(*subChartOf(read));
             ASSERT_EQ(drawings.size(), 1u);
             EXPECT_FALSE(ZTX::ERebindDrawing::IsBound(drawings.front().Get()));
         }},
        {"every case at once, the user says no",
         [](Self &t) {
             t.generate(55, COrgGenerator::EShape::Chain);
             t.fillFieldDefs(31);
             t.boundDrawing(ZTX::ERebindDrawing::bindRight, 0, CDRect(0, 0, 1, 1));
         },
         {}, true, prStopped, nullptr},
    };
    const QByteArray earlier = QByteArrayLiteral("an earlier save");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        project.Release();
        row.make(*this);
        ASSERT_TRUE(project);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("chart.ztx"));
        writeFile(path, earlier);
        CFakeErrorDriver driver;
        XPtr<CDrivenChoice> choice;
        choice.Assign(new CDrivenChoice(*project, driver, row.refuse));
        const int result =
            XSaveProjectFile(choice.Get(), path.toStdWString().c_str(), 1, false);
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(choice->asked, 1) << "the errors are handed over once";
        EXPECT_EQ(driver.kinds, row.kinds);
        if (row.result != prOk) {
            EXPECT_EQ(contentOf(path), earlier) << "nothing was written";
            continue;
        }
        const QByteArray file = contentOf(path);
        ASSERT_NE(file, earlier);
        Host again;
        XPtr<CProject> read = emptyProject(again);
        ASSERT_EQ(readInto(again, *read, file), prOk);
        row.holds(*read);
        read->ClearHistory(true, true);
    }
}

} // namespace kvx::test::DownLevelSaveErrorsTest
