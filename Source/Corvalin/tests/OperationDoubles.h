#pragma once

// Test doubles of the chart content and of the project's built-in objects for the tests of the
// project's operations. They are persistent objects made through the class registry: chart
// nodes under a test class id (their reported class id is set afterwards), the model's own
// classes through stand-in creators that a test makes for its own scope.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/DataHolder.h"
#include "FakePosition.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XVariant.h"
#include "TestClassIds.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace kvx::test {

enum EOperationTestClassId : int {
    tciChartNode = -1301,
};
static_assert(IsTestClassId(tciChartNode));

// A scenario, hierarchy, chart, sub-chart or position, as its reported class id says. Children
// are found by class; a hierarchy visits the positions listed in `positions`.
class ChartNode final : public CDataHolded,
                        public XChScenario,
                        public XChHierarchy,
                        public XChart,
                        public XChSubChart,
                        public FakePosition<XChPosition>
{
public:
    class Creator;

    /// A node (not attached) for a stand-in creator.
    static ChartNode *New(CDataUnknown *holder, int id, int classId)
    {
        auto *node = new ChartNode(holder, id);
        node->reportedClassId = classId;
        return node;
    }

    int GetClassId() override { return reportedClassId; }
    /// Keeps a copy of every property applied.
    void SetProp(XProperty *property) override
    {
        XPtr<XProperty> copy;
        if (property && property->Duplicate(&copy) && copy)
            applied.push_back(copy);
    }
    bool AcceptChild(CDataUnknown *child) override
    {
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        for (auto it = children.begin(); it != children.end(); ++it) {
            if (it->Get() == child) {
                XPtr<CDataUnknown> kept = *it;
                children.erase(it);
                Delete(child);
                return;
            }
        }
    }
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    void WriteChildren(XAction &action) override
    {
        for (auto &child : children)
            action.OnChild(child.Get());
    }
    void Finalize() override
    {
        children.clear();
        positions.clear();
        CDataHolded::Finalize();
    }

    // XChScenario
    int AddHierarchy(XPtr<XChHierarchy> *out) override;
    void GetCharts(XPtr<XIterator> *out) override;
    void GetPersons(XPtr<XIterator> *out) override;
    // XChHierarchy
    int AddChart(XPtr<XChart> *out) override;
    void VisitPositions(PositionFn fn, void *data) override
    {
        for (auto &position : positions)
            fn(position.Get(), data);
    }
    // XChart
    int GetHierarchy(XPtr<XChHierarchy> *out) override
    {
        out->Assign(hierarchy);
        return hierarchy ? hierarchyId : -1;
    }
    int AddSubChart(XPtr<XChSubChart> *out) override;
    // XChPosition (what the project's operations ask; the rest answers "nothing": FakePosition)
    long GetID() override { return GetId(); }
    int GetKind() override { return kind; }
    std::uint32_t GetFlags(bool) override { return flags; }
    bool GetChildren(XPtr<XIterator> *out) override;
    bool IsRemovable() override { return true; }
    bool GetHierarchy(XPtr<XObj> *out) override { return none(out); }

    int reportedClassId = tciChartNode;
    bool refuseAdding = false; ///< the Add operations fail
    std::vector<XPtr<CDataUnknown>> children;
    std::vector<XPtr<XProperty>> applied;
    // A chart's hierarchy (not counted: it holds the chart).
    XChHierarchy *hierarchy = nullptr;
    int hierarchyId = -1;
    // What a hierarchy visits.
    std::vector<XPtr<XChPosition>> positions;

private:
    ChartNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    ~ChartNode() override = default;
    // A child of this node with that class and a new id; -1 when nothing was made.
    int addChild(int classId, ChartNode **made);
};

class ChartNode::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciChartNode, sizeof(ChartNode), "ChartNode")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new ChartNode(holder, id), out);
    }
};

/// A chart node of that class made under `holder` and attached through the project's factory.
XPtr<ChartNode> AddNode(CDataUnknown *holder, int classId, int id);

// A chart constant: a name and a value.
class ConstantNode final : public CDataHolded, public XChConstant
{
public:
    int GetClassId() override { return -33; }
    /// Takes the name of a constant style.
    void SetProp(XProperty *property) override
    {
        auto *style = dynamic_cast<CConstantStyle *>(property);
        if (style && (property->GetMembers() & CConstantStyle::maskName))
            name = style->m_name.GetText();
    }
    int GetId() override { return CDataHolded::GetId(); }
    long GetId() const override { return const_cast<ConstantNode *>(this)->CDataHolded::GetId(); }
    void GetConstantStyle(CConstantStyle &style) const override
    {
        if (style.m_members & CConstantStyle::maskName)
            style.m_name.SetText(name);
        if (style.m_members & CConstantStyle::maskKind)
            style.m_kindWord = value.GetKind();
    }
    bool GetValue(XVariant &out) override
    {
        out = value;
        return !value.IsEmpty();
    }

    QString name;
    XVariant value;

    ConstantNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}

private:
    ~ConstantNode() override = default;
};

// A box design that belongs to nothing.
class DesignDouble final : public CObj, public XChBoxDesign
{};

// A rule item holding a box design.
class RuleItemNode final : public CDataHolded, public XChClampingItem
{
public:
    int GetClassId() override { return -52; }
    bool GetBoxDesign(XPtr<XChBoxDesign> *out) override
    {
        *out = design;
        return design.Get() != nullptr;
    }

    XPtr<XChBoxDesign> design;

    RuleItemNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}

private:
    ~RuleItemNode() override = default;
};

// A stored property object of a default map: its GetProp copies the stored record, its SetProp
// takes the members the given property defines.
class StoredPropNode final : public CDataHolded
{
public:
    int GetClassId() override { return -1302; }
    bool GetProp(XProperty *property, bool) override
    {
        return property && value && property->CopyFrom(*value);
    }
    void SetProp(XProperty *property) override
    {
        ++setCalls;
        if (property && value)
            value->CompleteFrom(*property, property->GetMembers());
    }

    XPtr<XProperty> value;
    int setCalls = 0;

    StoredPropNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}

private:
    ~StoredPropNode() override = default;
};

class DefaultsEntry final : public CObj, public XChDesignEntry
{
public:
    bool FindProp(EXProperty kind, XPtr<CDataUnknown> *out) override
    {
        auto found = stored.find(kind);
        if (found == stored.end()) {
            out->Release();
            return false;
        }
        *out = XPtr<CDataUnknown>(found->second.Get());
        return true;
    }

    std::map<int, XPtr<StoredPropNode>> stored;
};

// The field-category defaults (id -48) or the drawing defaults (id -36) of a project.
class DefaultsMapNode final : public CDataHolded, public XChDesignMap
{
public:
    int GetClassId() override { return -49; }
    bool FindEntry(int key, XPtr<XChDesignEntry> *out) override
    {
        auto found = entries.find(key);
        if (found == entries.end()) {
            out->Release();
            return false;
        }
        *out = XPtr<XChDesignEntry>(found->second.Get());
        return true;
    }
    void Finalize() override
    {
        entries.clear();
        CDataHolded::Finalize();
    }

    std::map<int, XPtr<DefaultsEntry>> entries;

    DefaultsMapNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}

private:
    ~DefaultsMapNode() override = default;
};

// A shared object of a cached class that shows nothing of that class (a program whose class
// of that id is not built): equal only to itself, with no fields.
class PlainCachedNode final : public CDataCached
{
public:
    PlainCachedNode(CDataUnknown *holder, int id, int classId)
        : CDataCached(holder, id)
        , m_classId(classId)
    {}
    int GetClassId() override { return m_classId; }
    bool IsEqual(XObj *other) override { return other && other->AsDataUnknown() == this; }
    void WriteOwnFields(XAction &) override {}
    void ReadField(int, const void *, int) override {}
    std::size_t HashKey() override { return static_cast<std::size_t>(GetId()); }

private:
    int m_classId;
};

// Makes objects of one of the model's own classes while it lives, in place of the class's
// creator (a stand-in leaves the registry when it goes).
class StandInCreator final : public CDataHolder::Creator
{
public:
    using Maker = std::function<CDataUnknown *(CDataUnknown *holder, int id)>;

    StandInCreator(int classId, Maker maker)
        : CDataHolder::Creator(classId, 0, "StandInCreator", EJoin::StandIn)
        , m_maker(std::move(maker))
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        ++calls;
        return Deliver(m_maker ? m_maker(holder, id) : nullptr, out);
    }

    int calls = 0;

private:
    Maker m_maker;
};

} // namespace kvx::test
