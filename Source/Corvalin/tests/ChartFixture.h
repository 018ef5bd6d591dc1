#pragma once
// The chart tests' fixture: a project with a scenario, a hierarchy under it and the top-level
// objects a chart refers to, and the recorder of what a chart writes.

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

namespace kvx::test::chart_fixture {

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

inline std::vector<int> Concat(std::initializer_list<std::vector<int>> parts)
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

} // namespace kvx::test::chart_fixture
