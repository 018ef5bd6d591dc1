#pragma once

// A fake writer module in a registry of its own, reached through the save entries that take a
// registry, with the request, sink and selection doubles the save tests hand it, and a project
// made for each test.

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
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVersion.h"
#include "TestModel.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::ProjectSaveFixture {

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
inline WriterPlan plan;

struct WriterSeen
{
    int writes = 0;
    int askedCode = -100;
    XObj *root = nullptr;
    int fieldDefs = -1;
    std::vector<long> fieldDefIds;
    int fileType = -100;            ///< of the project written, while it is written
    int drawings = -1;              ///< of the first chart of the project written
    std::vector<int> boxesPerChart; ///< of the project written
};
inline WriterSeen seen;

inline std::vector<XPtr<XObj>> objectsOf(XIterator *objects)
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

inline int drawingsOf(CDataUnknown *chart)
{
    XPtr<XIterator> drawings;
    if (chart)
        chart->GetChildren(ciDrawing, &drawings);
    return drawings ? static_cast<int>(drawings->Count()) : 0;
}

inline int drawingsOfFirstChart(CProject &project)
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

inline bool makeWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code, bool accepted)
{
    seen.askedCode = code;
    *out = accepted ? XPtr<XDataWriter>(new FakeWriter(sink)) : nullptr;
    return accepted;
}

// As the engine's writers are to: none of them takes -1.
inline bool chartWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code, XSerializer *)
{
    return makeWriter(sink, out, code, code == 0 || IsChartCode(code));
}
inline bool templateWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code, XSerializer *)
{
    return makeWriter(sink, out, code, code == 0 || (IsTemplateCode(code) && code > 2));
}
inline bool viewerWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code, XSerializer *)
{
    return makeWriter(sink, out, code, code == 0 || IsViewerCode(code));
}

inline XSerializerModule *fakeWriters()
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
    int saveToMemory(XSaveChoice *request, int fileType, const wchar_t *extension, int flags = 0)
    {
        m_sink = MemorySink();
        return SaveProjectThrough(registry(), request, &m_sink, false, fileType, flags, extension);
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

} // namespace kvx::test::ProjectSaveFixture
