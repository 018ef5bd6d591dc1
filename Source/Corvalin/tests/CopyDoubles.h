#pragma once

// Test doubles of the copy tests: a persistent node that keeps every attribute it is given and
// writes them back in the order it got them, holds children found by class and id, and
// answers the chart, scenario and report operations a copy asks for. Stand-in creators make
// nodes of the model's classes while a CopyClasses object lives.

#include "Corvalin/Model/DataHolder.h"
#include "OperationDoubles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChReport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test {

class CopyNode final : public CDataHolded,
                       public XChScenario,
                       public XChart,
                       public XChSubChart,
                       public XChReport
{
public:
    struct Field
    {
        int tag;
        std::vector<unsigned char> bytes;
        int count;
    };

    static CopyNode *New(CDataUnknown *holder, int id, int classId);

    int GetClassId() override { return classId; }
    /// Keeps the attribute (a later one of the same tag replaces it); answers 1.
    int ExchAttr(int tag, const void *data, int count) override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;
    void Finalize() override;

    // XChScenario
    int AddHierarchy(XPtr<XChHierarchy> *) override { return -1; }
    void GetCharts(XPtr<XIterator> *out) override { GetChildren(-42, out); }
    void GetPersons(XPtr<XIterator> *out) override { GetChildren(-8, out); }
    // XChart
    int GetHierarchy(XPtr<XChHierarchy> *out) override
    {
        out->Release();
        return -1;
    }
    int AddSubChart(XPtr<XChSubChart> *) override { return -1; }
    /// Makes the design of the level as a child (class -15) marked with tag 0x104 = 1.
    bool GetBoxDesign(int level, XPtr<XChBoxDesign> *out) override;
    std::uint32_t GetChartFlags() override { return chartFlags; }
    void SetChartFlags(std::uint32_t flags) override { chartFlags = flags; }
    void ResetDrawingBindings() override { log("reset bindings"); }
    void RebindDrawingBindings() override { log("rebind"); }
    /// The first child of class -41.
    bool GetChartSubChart(XPtr<XChSubChart> *out) override;
    // XChReport
    int GetId() override { return CDataUnknown::GetId(); }
    void MakeGroupItem(int id) override { makeItem(-58, id); }
    void MakeSortItem(int id) override { makeItem(-57, id); }
    void MakeSelectionItem(int id) override { makeItem(-56, id); }

    /// The attribute of that tag, or null.
    const Field *FieldOf(int tag) const;
    void SetLong(int tag, std::int32_t value) { ExchAttr(tag, &value, 0); }
    std::int32_t LongOf(int tag) const;
    CopyNode *Child(int classId, int id) const;

    int classId = 0;
    /// The node's holder leaves it out of its children while the project marks its objects
    /// (as the project does with its shared formats).
    bool hiddenWhileMarking = false;
    int refusedClass = 0; ///< children of this class are refused
    std::uint32_t chartFlags = 0;
    std::vector<Field> fields;
    std::vector<XPtr<CDataUnknown>> children;
    std::vector<XPtr<CDataUnknown>> references;
    XOnDmnd *lazyPart = nullptr;
    std::vector<std::string> *events = nullptr;

private:
    CopyNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    ~CopyNode() override = default;
    void makeItem(int itemClass, int id);
    void log(const std::string &event);
};

/// Makes copy nodes of the model's classes used by the copy tests while it lives, and counts
/// what each class made.
class CopyClasses
{
public:
    CopyClasses();
    int made(int classId) const;

private:
    std::vector<std::unique_ptr<StandInCreator>> m_creators;
};

/// A node of that class and id made under `holder` through its factory (attached).
CopyNode *AddCopyNode(CDataUnknown *holder, int classId, int id);

/// The whole stored content of an object as its WriteFields gives it, children included, one
/// line per object: "class:id tag=hex/count ..." and the children indented below.
std::string DumpOf(CDataUnknown *object, int depth = 0);

} // namespace kvx::test
