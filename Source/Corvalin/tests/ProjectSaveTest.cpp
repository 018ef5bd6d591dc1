// Saving through the registry and the engine's save entries: which writer a request reaches,
// what the project records (result, file type, saved time), refused save errors, templates
// saved as other kinds, the prepared project the save filter hands the writer, and files that
// a failed save leaves as they were. The formats are a fake writer module in a registry of its
// own, reached through the save entries that take a registry.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/LastSystemError.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/SaveFilter.h"
#include "Corvalin/Boundary/SaveSubChartSelection.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "FieldDefFormulaSupport.h"
#include "OrgCensus.h"
#include "OrgGenerator.h"
#include "ProjectTestSupport.h"
#include "TestModel.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVersion.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::ProjectSaveTest {

using field_def_formula_support::FieldArgument;
using field_def_formula_support::NewField;
using field_def_formula_support::SetFunction;

/// How the fake writer behaves (set per case) and what it saw.
struct WriterPlan
{
    int answer = 0;
    int version = 0x000B00F2;
    bool reportsErrors = false;
    bool ignoresSinkFailures = false; ///< answers `answer` even when a write failed
};
WriterPlan plan;

struct WriterSeen
{
    int writes = 0;
    int askedCode = -100;
    XObj *root = nullptr;
    int fieldDefs = -1;
    std::vector<long> fieldDefIds;
    int fileType = -100; ///< of the project written, while it is written
    int drawings = -1;   ///< of the first chart of the project written
    std::vector<int> boxesPerChart; ///< of the project written
};
WriterSeen seen;

std::vector<XPtr<XObj>> objectsOf(XIterator *objects)
{
    std::vector<XPtr<XObj>> list;
    if (!objects)
        return list;
    objects->Reset();
    XPtr<XObj> object;
    while (objects->Next(object))
        list.push_back(object);
    return list;
}

int drawingsOf(CDataUnknown *chart)
{
    XPtr<XIterator> drawings;
    if (chart)
        chart->GetChildren(ciDrawing, &drawings);
    return drawings ? static_cast<int>(drawings->Count()) : 0;
}

int drawingsOfFirstChart(CProject &project)
{
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    for (const XPtr<XObj> &scenario : objectsOf(scenarios.Get())) {
        XPtr<XIterator> charts;
        if (auto *held = dynamic_cast<XChScenario *>(scenario.Get()))
            held->GetCharts(&charts);
        for (const XPtr<XObj> &chart : objectsOf(charts.Get()))
            return drawingsOf(chart->AsDataUnknown());
    }
    return -1;
}

class FakeWriter final : public XDataWriter, public CObj
{
public:
    explicit FakeWriter(XSaveFilter *filter)
        : m_filter(filter)
    {}
    bool CheckBeforeSave(XProject *, XPtr<XIterator> *errors) override
    {
        if (errors)
            *errors = nullptr;
        return plan.reportsErrors;
    }
    int Begin(sm::XAccessFilter *) override { return 0; }
    int WriteProject(XDataFactory *) override
    {
        ++seen.writes;
        seen.root = m_filter->GetRootObject();
        seen.fieldDefIds.clear();
        if (auto *written =
                dynamic_cast<CProject *>(seen.root ? seen.root->AsDataUnknown() : nullptr)) {
            seen.fileType = written->VersionInfo().FileType();
            seen.boxesPerChart = COrgCensus::Take(*written).boxesPerChart;
            seen.drawings = drawingsOfFirstChart(*written);
        }
        if (auto *project = dynamic_cast<XChProject *>(seen.root)) {
            XPtr<XIterator> fieldDefs;
            project->GetFieldDefs(&fieldDefs);
            for (const XPtr<XObj> &object : objectsOf(fieldDefs.Get()))
                seen.fieldDefIds.push_back(object->AsFieldDef()->GetId());
            seen.fieldDefs = static_cast<int>(seen.fieldDefIds.size());
        }
        EXPECT_EQ(m_filter->Write("", 0), 0) << "a count of 0 never reaches the sink";
        if (m_filter->Write("ZTSAVE", 6) != 6 && !plan.ignoresSinkFailures)
            return prWriteFailed;
        return plan.answer;
    }
    int GetVersion() override { return plan.version; }

private:
    XSaveFilter *m_filter;
};

bool makeWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code, bool accepted)
{
    seen.askedCode = code;
    *out = accepted ? XPtr<XDataWriter>(new FakeWriter(sink)) : nullptr;
    return accepted;
}

// As the engine's writers are to: none of them takes -1.
bool chartWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code, XSerializer *)
{
    return makeWriter(sink, out, code, code == 0 || IsChartCode(code));
}
bool templateWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code, XSerializer *)
{
    return makeWriter(sink, out, code, code == 0 || (IsTemplateCode(code) && code > 2));
}
bool viewerWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code, XSerializer *)
{
    return makeWriter(sink, out, code, code == 0 || IsViewerCode(code));
}

XSerializerModule *fakeWriters()
{
    std::vector<SerializerDescriptor> rows;
    rows.push_back({1, u".zsv", 8, nullptr, &chartWriter});
    rows.push_back({13, u".zsv", 8, nullptr, &chartWriter});
    rows.push_back({25, u".zsv", 8, nullptr, &chartWriter});
    rows.push_back({29, u".zsv", 8, nullptr, &chartWriter});
    rows.push_back({30, u".zsvt", 8, nullptr, &templateWriter});
    rows.push_back({31, u".zsvv", 8, nullptr, &viewerWriter});
    return new XSerializerModule(std::move(rows));
}

/// A sink in memory that may refuse every write.
class MemorySink final : public XSaveBytes
{
public:
    bool Write(long count, const void *data) override
    {
        if (failWrites)
            return false;
        bytes.append(static_cast<const char *>(data), static_cast<qsizetype>(count));
        return true;
    }
    bool Close(int) override { return true; }

    QByteArray bytes;
    bool failWrites = false;
};

/// A request for any object, with the answers a case gives it.
class TestChoice final : public XSaveChoice, public CObj
{
public:
    explicit TestChoice(XObj *top)
        : top(top)
    {}
    bool solveErrors(XIterator *) override { return solves; }
    XObj *getTopChoice() override { return top; }
    long getTopLevel() override { return 0; }
    bool enumChoices(int classId, XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        if (classId == -18 && !fieldDefs.empty() && out) {
            XPtr<CStdListIterator> list(new CStdListIterator);
            for (XObj *fieldDef : fieldDefs)
                list->append(fieldDef);
            list->Reset();
            *out = XPtr<XIterator>(list.Get());
        }
        return true;
    }
    bool enumExtraChoices(XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    bool enumFlags(int *out) override
    {
        if (options < 0)
            return false;
        if (out)
            *out = options;
        return true;
    }
    bool acceptPrepared(XObj *) override { return accepts; }

    XObj *top;
    bool solves = false;
    int options = -1;
    bool accepts = true;
    std::vector<XObj *> fieldDefs;
};

/// Boxes of one sub-chart, selected as a user selects them; every outside object may come.
class BoxSelection final : public XSelection, public CObj
{
public:
    BoxSelection(XChSubChart *subChart, const std::vector<CPosition *> &boxes)
        : m_subChart(subChart)
        , m_items(new CStdListIterator)
    {
        for (CPosition *box : boxes)
            m_items->append(static_cast<XObj *>(box));
        m_items->Reset();
    }
    XChSubChart *GetSubChart() override { return m_subChart; }
    XObj *GetItems() override { return m_items.Get(); }
    int GetDrawingFlags(XObj *, bool) override { return 0; }
    void GetDrawingRect(double *, XObj *, bool) override {}
    bool AcceptOutside(XObj *) override { return true; }

private:
    XChSubChart *m_subChart;
    XPtr<CStdListIterator> m_items;
};

class ProjectSave : public ::testing::Test
{
protected:
    /// A registry of the fake writers alone, so that the engine's own writers answer no
    /// request of these cases.
    static CSerializer &registry()
    {
        static CSerializer fakes;
        static const bool registered = [] {
            fakes.AddModule(&fakeWriters);
            return true;
        }();
        (void)registered;
        return fakes;
    }
    void SetUp() override
    {
        plan = WriterPlan();
        seen = WriterSeen();
        m_project = AttachedProject();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        plan = WriterPlan();
        m_project->ClearHistory(true, true);
        m_project->Detach();
    }

    CProject &project() { return *m_project; }
    XSaveChoice *choice() { return static_cast<XSaveChoice *>(m_project.Get()); }
    std::wstring path(const char *name) const
    {
        return m_dir.filePath(QString::fromLatin1(name)).toStdWString();
    }
    int saveToMemory(XSaveChoice *request, int fileType, const wchar_t *extension,
                     int flags = 0)
    {
        m_sink = MemorySink();
        return SaveProjectThrough(registry(), request, &m_sink, false, fileType, flags,
                                  extension);
    }
    static QByteArray contentOf(const std::wstring &file)
    {
        QFile in(QString::fromStdWString(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>");
    }
    static void writeFile(const std::wstring &file, const QByteArray &bytes)
    {
        QFile out(QString::fromStdWString(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QString versionText1()
    {
        QString text;
        project().GetVersion()->GetVersionText1(text);
        return text;
    }

    XPtr<CProject> m_project;
    MemorySink m_sink;
    QTemporaryDir m_dir;
};

TEST_F(ProjectSave, TheRequestReachesTheWriterAndEverySuccessIsAnsweredAs0)
{
    struct Row
    {
        const char *what;
        int fileType;
        const wchar_t *extension;
        int answer;
        int result;
        int askedCode; ///< what the factory was asked; -100 when no factory was
    };
    const Row rows[] = {
        {"an exact format code", 25, nullptr, 0, 0, 25},
        {"by extension, case aside", 0, L".ZSV", 0, 0, 0},
        {"probing tries the extension first", -1, L".zsvv", 0, 0, 0},
        {"probing without an extension finds no writer", -1, nullptr, 0, 106, -1},
        {"a code no row serves", 77, nullptr, 0, 106, -100},
        {"an extension no row has", 0, L".doc", 0, 106, -100},
        {"the writer's success code", 25, nullptr, 7, 0, 25},
        {"the writer's failure", 25, nullptr, -3, -3, 25},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        seen = WriterSeen();
        plan.answer = row.answer;
        EXPECT_EQ(saveToMemory(choice(), row.fileType, row.extension), row.result);
        EXPECT_EQ(seen.askedCode, row.askedCode);
        EXPECT_EQ(project().GetStepDepth(), 0);
        EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentChart)
            << "a save to another sink keeps the project's file type";
        const bool wrote = row.result == 0 || row.answer < 0;
        EXPECT_EQ(m_sink.bytes, wrote ? QByteArray("ZTSAVE") : QByteArray());
        if (wrote) {
            EXPECT_EQ(seen.root, static_cast<XObj *>(static_cast<XChProject *>(&project())))
                << "a whole project is written as it is";
        }
    }
}

TEST_F(ProjectSave, WithoutARequestOrAProjectNothingIsSaved)
{
    EXPECT_EQ(saveToMemory(nullptr, 25, nullptr), prWrongArgument);
    TestChoice orphan(nullptr);
    EXPECT_EQ(saveToMemory(&orphan, 25, nullptr), prWrongArgument);
    EXPECT_EQ(seen.writes, 0);
}

TEST_F(ProjectSave, ATemplateProjectNeedsATemplateOrViewerCode)
{
    XSetFileType(static_cast<XChProject *>(&project()), ftCurrentTemplate, ttFolder2);
    struct Row
    {
        int fileType;
        const wchar_t *extension;
        int result;
    };
    const Row rows[] = {
        {0, L".zsvt", 106}, {-1, L".zsvt", 106}, {29, nullptr, 106}, {30, nullptr, 0},
        {31, nullptr, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.fileType);
        seen = WriterSeen();
        EXPECT_EQ(saveToMemory(choice(), row.fileType, row.extension), row.result);
        EXPECT_EQ(seen.writes, row.result == 0 ? 1 : 0);
        EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentTemplate);
        EXPECT_EQ(project().GetVersion()->GetTemplateType(), ttFolder2)
            << "a template keeps its template type";
    }
}

TEST_F(ProjectSave, SaveErrorsTheRequestRefusesStopTheSaveWith11)
{
    plan.reportsErrors = true;
    TestChoice refusing(static_cast<XChProject *>(&project()));
    EXPECT_EQ(saveToMemory(&refusing, 25, nullptr), prStopped);
    EXPECT_EQ(seen.writes, 0);
    EXPECT_TRUE(m_sink.bytes.isEmpty()) << "nothing is written";

    TestChoice solving(static_cast<XChProject *>(&project()));
    solving.solves = true;
    EXPECT_EQ(saveToMemory(&solving, 25, nullptr), prOk);
    EXPECT_EQ(seen.writes, 1);

    EXPECT_EQ(saveToMemory(choice(), 25, nullptr), prStopped)
        << "a project refuses every save error itself";
}

TEST_F(ProjectSave, AFailingSinkIsAFailedSave)
{
    m_sink = MemorySink();
    m_sink.failWrites = true;
    EXPECT_EQ(SaveProjectThrough(registry(), choice(), &m_sink, false, 25, 0, nullptr),
              prWriteFailed);
}

TEST_F(ProjectSave, TheOwnFileTakesTheCodeAndTheSavedTimeOnlyOnSuccess)
{
    double before = 0;
    const bool hadTime = project().GetDate(2, before);
    ASSERT_FALSE(hadTime) << "a new project was never saved";

    // Another sink: neither file type nor time change.
    EXPECT_EQ(saveToMemory(choice(), 25, nullptr), prOk);
    EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentChart);
    double time = 0;
    EXPECT_FALSE(project().GetDate(2, time));

    // The own file, failing: both stay as they were.
    plan.answer = -3;
    EXPECT_EQ(saveToMemory(choice(), 25, nullptr, 0x2), -3);
    EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentChart);
    EXPECT_FALSE(project().GetDate(2, time));

    // The own file, succeeding: the code and the time are recorded.
    plan.answer = 0;
    EXPECT_EQ(saveToMemory(choice(), 25, nullptr, 0x2), prOk);
    EXPECT_EQ(project().VersionInfo().FileType(), 25);
    EXPECT_TRUE(project().GetDate(2, time));
    EXPECT_GT(time, 0.0);
}

TEST_F(ProjectSave, AViewerFileMayRecordTheChartKind)
{
    struct Row
    {
        int before;
        int flags;
        int written; ///< the file type of the project while the writer runs
    };
    // Flag 0x1 records the project's own chart kind, or 29 for kind 1 or another kind.
    const Row rows[] = {{25, 0x1, 25}, {1, 0x1, 29}, {27, 0x1, 29}, {25, 0, 31}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.before * 10 + row.flags);
        XSetFileType(static_cast<XChProject *>(&project()), static_cast<EFileType>(row.before),
                     ttNone);
        EXPECT_EQ(saveToMemory(choice(), 31, nullptr, row.flags), prOk);
        EXPECT_EQ(seen.fileType, row.written);
        EXPECT_EQ(project().VersionInfo().FileType(), row.before)
            << "not the own file: the file type comes back";
    }
}

TEST_F(ProjectSave, AnOlderWriterGetsFormulasItCannotHoldAsPlainFields)
{
    CFieldDef *plain = NewField(project(), 0x101);
    CFieldDef *money = NewField(project(), 0x103);
    CFieldDef *summed = NewField(project());
    CFieldDef *measured = NewField(project());
    ASSERT_TRUE(plain && money && summed && measured);
    SetFunction(project(), *summed, "sum", {FieldArgument(*money)});
    SetFunction(project(), *measured, "len", {FieldArgument(*plain)});
    ASSERT_EQ(summed->GetKind(), 3);
    ASSERT_EQ(measured->GetKind(), 3);

    plan.version = 0x500F2; // before 6.0: no text functions
    EXPECT_EQ(saveToMemory(choice(), 13, nullptr), prOk);
    EXPECT_EQ(summed->GetKind(), 3) << "a formula the version holds stays";
    EXPECT_EQ(measured->GetKind(), 1) << "a formula it cannot hold becomes a plain field";

    CFieldDef *again = NewField(project());
    ASSERT_TRUE(again);
    SetFunction(project(), *again, "len", {FieldArgument(*plain)});
    TestChoice keeping(static_cast<XChProject *>(&project()));
    keeping.options = CSaveFilter::soDropFormulas;
    EXPECT_EQ(saveToMemory(&keeping, 13, nullptr), prOk);
    EXPECT_EQ(again->GetKind(), 1) << "dropping formulas turns every formula field plain";
    EXPECT_EQ(summed->GetKind(), 1);
}

TEST_F(ProjectSave, TheSaveFilterPreparesWhatTheRequestNames)
{
    COrgGenerator generator(project(), 30);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    CDataUnknown *chart = generator.Charts().front();
    ASSERT_TRUE(chart && !generator.Boxes().empty());
    XObj *user = static_cast<XChProject *>(&project());

    // A position is neither selection, sub-chart, chart nor project: nothing to save.
    TestChoice position(static_cast<XObj *>(generator.Boxes().front()));
    EXPECT_EQ(saveToMemory(&position, 25, nullptr), prNothingToSave);
    EXPECT_EQ(seen.writes, 0);

    // A full copy: the writer sees another project with the same field definitions.
    XPtr<XIterator> all;
    project().GetFieldDefs(&all);
    const std::vector<XPtr<XObj>> userFields = objectsOf(all.Get());
    ASSERT_GE(userFields.size(), 3u);
    TestChoice fullCopy(user);
    fullCopy.options = CSaveFilter::soFullCopy;
    EXPECT_EQ(saveToMemory(&fullCopy, 25, nullptr), prOk);
    EXPECT_NE(seen.root, user);
    EXPECT_EQ(seen.fieldDefs, static_cast<int>(userFields.size()));

    // A chart with a list of two field definitions: a new project with exactly those two.
    TestChoice chartOnly(chart);
    chartOnly.fieldDefs = {userFields[0].Get(), userFields[2].Get()};
    EXPECT_EQ(saveToMemory(&chartOnly, 25, nullptr), prOk);
    EXPECT_NE(seen.root, user);
    EXPECT_EQ(seen.fieldDefIds, (std::vector<long>{userFields[0]->AsFieldDef()->GetId(),
                                                    userFields[2]->AsFieldDef()->GetId()}));

    // A selection of boxes: a new project with one chart of those boxes.
    auto *chartObject = dynamic_cast<CChart *>(chart);
    ASSERT_TRUE(chartObject);
    XPtr<XChSubChart> root;
    ASSERT_TRUE(chartObject->GetRootSubChart(&root) && root);
    const std::vector<CPosition *> picked(generator.Boxes().begin(),
                                          generator.Boxes().begin() + 4);
    XPtr<BoxSelection> selection(new BoxSelection(root.Get(), picked));
    TestChoice selected(static_cast<XObj *>(static_cast<CObj *>(selection.Get())));
    EXPECT_EQ(saveToMemory(&selected, 25, nullptr), prOk);
    EXPECT_NE(seen.root, user);
    EXPECT_EQ(seen.boxesPerChart, std::vector<int>{4});

    // A sub-chart: a new project with every box the sub-chart shows.
    TestChoice subChartOnly(static_cast<XObj *>(root.Get()));
    EXPECT_EQ(saveToMemory(&subChartOnly, 25, nullptr), prOk);
    EXPECT_NE(seen.root, user);
    EXPECT_EQ(seen.boxesPerChart,
              std::vector<int>{static_cast<int>(generator.Boxes().size())});

    // A prepared project the request refuses is not written.
    seen = WriterSeen();
    TestChoice refusing(chart);
    refusing.accepts = false;
    EXPECT_EQ(saveToMemory(&refusing, 25, nullptr), prNothingToSave);
    EXPECT_EQ(seen.writes, 0);
}

TEST_F(ProjectSave, CommentDrawingsGoFromTheProjectThatIsWritten)
{
    COrgGenerator generator(project(), 12);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    CDataUnknown *chart = generator.Charts().front();
    int nextId = 1000;
    auto newDrawing = [&](std::int16_t type) {
        CDoingScope step(&project());
        XPtr<CDataUnknown> made = project().CreateObject(chart, ciDrawing, nextId++, nullptr);
        auto *drawing = dynamic_cast<CDrawing *>(made.Get());
        ASSERT_TRUE(drawing);
        drawing->SetFieldValue(CDrawing::tagType, &type, 0);
    };
    newDrawing(CDrawing::typeFreeText);
    newDrawing(CDrawing::typeComment);
    newDrawing(CDrawing::typeComment);
    ASSERT_EQ(drawingsOf(chart), 3);
    XObj *user = static_cast<XChProject *>(&project());

    // On a full copy the user's project keeps its comments.
    TestChoice onCopy(user);
    onCopy.options = CSaveFilter::soFullCopy | CSaveFilter::soDropKind7Drawings;
    EXPECT_EQ(saveToMemory(&onCopy, 25, nullptr), prOk);
    EXPECT_EQ(seen.drawings, 1);
    EXPECT_EQ(drawingsOf(chart), 3);

    // Without the copy the option acts on the user's own project.
    TestChoice onProject(user);
    onProject.options = CSaveFilter::soDropKind7Drawings;
    EXPECT_EQ(saveToMemory(&onProject, 25, nullptr), prOk);
    EXPECT_EQ(seen.drawings, 1);
    EXPECT_EQ(drawingsOf(chart), 1);
}

TEST_F(ProjectSave, AProjectMadeForTheSaveIsTakenApartWithIt)
{
    COrgGenerator generator(project(), 20);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    project().ClearHistory(true, true);
    TestChoice fullCopy(static_cast<XChProject *>(&project()));
    fullCopy.options = CSaveFilter::soFullCopy;
    TestChoice chartOnly(generator.Charts().front());
    TestChoice refused(generator.Charts().front());
    refused.accepts = false;
    for (TestChoice *request : {&fullCopy, &chartOnly, &refused}) {
        HeapBalance balance;
        m_sink = MemorySink();
        SaveProjectThrough(registry(), request, &m_sink, true, 25, 0, nullptr);
    }
}

TEST_F(ProjectSave, ASubChartSelectionOfAnEmptySubChartAnswersItsSubChartAndNoItems)
{
    COrgGenerator generator(project(), 6);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    auto *chart = dynamic_cast<CChart *>(generator.Charts().front());
    ASSERT_TRUE(chart);
    XPtr<XChSubChart> empty;
    {
        CDoingScope step(&project());
        chart->AddSubChart(&empty);
    }
    ASSERT_TRUE(empty);
    TestChoice request(static_cast<XObj *>(empty.Get()));
    XPtr<CSaveSubChartSelection> selection(new CSaveSubChartSelection(&request));
    EXPECT_EQ(selection->GetSubChart(), empty.Get());
    XIterator *items = selection->GetItems() ? selection->GetItems()->AsIterator() : nullptr;
    ASSERT_TRUE(items);
    EXPECT_EQ(items->Count(), 0);

    TestChoice position(static_cast<XObj *>(generator.Boxes().front()));
    XPtr<CSaveSubChartSelection> none(new CSaveSubChartSelection(&position));
    EXPECT_EQ(none->GetSubChart(), nullptr);
    EXPECT_EQ(none->GetItems()->AsIterator()->Count(), 0);
}

TEST_F(ProjectSave, SavingAFileKeepsThePathAndAFailureKeepsTheOldFile)
{
    EXPECT_EQ(XSaveProjectFile(choice(), L"", 29, false), prNoFileName);
    EXPECT_EQ(XSaveProjectFile(choice(), nullptr, 29, false), prNoFileName);
    const std::wstring target = path("chart.zsv");
    EXPECT_EQ(XSaveProjectFile(nullptr, target.c_str(), 29, false), prWrongArgument);
    TestChoice orphan(nullptr);
    EXPECT_EQ(XSaveProjectFile(&orphan, target.c_str(), 29, false), prNoProject);

    EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 0, false), prOk);
    EXPECT_EQ(contentOf(target), QByteArray("ZTSAVE"));
    EXPECT_TRUE(versionText1().isEmpty()) << "the path is the caller's to record";
    EXPECT_EQ(project().VersionInfo().FileType(), ftCurrentChart) << "not the project's own file";

    writeFile(target, "the good old content");
    plan.answer = -3;
    EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 25, false), -3);
    EXPECT_EQ(contentOf(target), QByteArray("the good old content"));
    plan.answer = 0;
    EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 77, false),
              prNoMatchingFormat);
    EXPECT_EQ(contentOf(target), QByteArray("the good old content"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("chart.zsv")})
        << "no temporary is left behind";

    // Saving over the project's own file, named in another case.
    project().GetVersion()->SetVersionText1(QString::fromStdWString(path("CHART.zsv")));
    EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 25, false), prOk);
    EXPECT_EQ(project().VersionInfo().FileType(), 25) << "the own file takes the code";
    EXPECT_EQ(versionText1(), QString::fromStdWString(path("CHART.zsv")));
}

TEST_F(ProjectSave, AFileThatCannotBePutInPlaceAnswers105WithTheSinksError)
{
    const std::wstring target = path("no-such-folder/chart.zsv");
    for (bool writerNotices : {false, true}) {
        SCOPED_TRACE(writerNotices);
        plan.ignoresSinkFailures = !writerNotices;
        SetLastSystemError(0);
        EXPECT_EQ(SaveProjectFileThrough(registry(), choice(), target.c_str(), 25, false),
                  prWriteFailed);
        EXPECT_NE(GetLastSystemError(), 0u) << "the sink's error word is kept";
        EXPECT_EQ(contentOf(target), QByteArray("<none>"));
    }
}

} // namespace kvx::test::ProjectSaveTest
