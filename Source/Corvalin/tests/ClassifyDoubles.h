#pragma once

// Test doubles of the chart content for the tests of the project's end-of-step work: holders
// that file their children by class (scenarios, hierarchies, grouping expressions, sub-charts),
// charts whose services write what they are asked into a shared log and answer what the test
// chooses, boxes with their upkeep operations, and field definitions with an option word, a link
// option and a formula code. Every service notes the project's depth and whether the project
// was updating its charts itself when it ran.

#include "Corvalin/Model/ClassIds.h"
#include "FakePosition.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "TestModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvx {
class CProject;
}

namespace kvx::test {

/// One service call: who ran what, and the project's state meanwhile.
struct ServiceCall
{
    std::string what;      ///< "<name> <operation>", e.g. "chart1 RecalcAggregates"
    int depth = 0;         ///< the project's step depth
    bool internal = false; ///< the project was updating its charts itself
};

/// The calls of every double of a test, in order.
struct ServiceLog
{
    std::vector<ServiceCall> calls;
    /// The operations only, in order.
    std::vector<std::string> Names() const;
    /// How often `what` was called.
    int Count(const std::string &what) const;
    /// The first call of `what`, or null.
    const ServiceCall *Find(const std::string &what) const;
};

// A holder that files its children by class: a scenario, a hierarchy, a sub-chart or a grouping
// expression, as its class id says. It notes the field flag changes the project passes on.
class ClassifyHolder : public TestNode, public XChSubChart
{
public:
    ClassifyHolder(CDataUnknown *holder, int id, int classId, ServiceLog *log, std::string name);

    void GetChildren(int classId, XPtr<XIterator> *out) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;

    ServiceLog *log;
    std::string name;
};

// A chart whose end-of-step services log their calls.
class ChartDouble final : public TestNode, public XChart
{
public:
    ChartDouble(CDataUnknown *holder, int id, ServiceLog *log, std::string name);

    // XChart
    int GetHierarchy(XPtr<XChHierarchy> *out) override;
    int AddSubChart(XPtr<XChSubChart> *out) override;
    bool GetOwnGroupExpr(XPtr<XObj> *out) override;
    bool HasRules() override { return hasRules; }
    bool RebuildGroupView() override;
    bool RefreshGroupMarks(bool firstFlag) override;
    void LinkBoxesByKey() override;
    void RecalcAggregates() override;
    void ForEachBox(BoxFn fn, void *data, bool subordinatesOnly, bool skipExcluded) override;
    void RebuildSubChartLists() override;
    void GetSubCharts2(XPtr<XIterator> *out) override;
    void Finalize() override;

    ServiceLog *log;
    std::string name;
    XPtr<CDataUnknown> groupExpr; ///< null: the chart holds none
    std::vector<XPtr<CDataUnknown>> viewSubCharts;
    std::vector<XPtr<XChBox>> boxes; ///< what ForEachBox walks, in order
    bool hasRules = false;
    bool rebuildResult = true;
    bool refreshResult = true;
    /// Runs inside RebuildGroupView (for instance to report bits about the chart).
    std::function<void()> onRebuild;
    /// Runs inside LinkBoxesByKey and RecalcAggregates.
    std::function<void()> onLink;
    std::function<void()> onRecalc;

private:
    void note(const std::string &operation);
};

// A box (class -39) drawn in the sub-chart the test names.
class BoxDouble final : public TestNode, public FakePosition<XChBox>
{
public:
    BoxDouble(CDataUnknown *holder, int id, ServiceLog *log, std::string name);

    // XChBox
    void NormalizeEmployeeRows() override { note("NormalizeEmployeeRows"); }
    void SortGroups() override { note("SortGroups"); }
    void ResetRuleCache() override { note("ResetRuleCache"); }
    // XChPosition: the id, removal and the sub-chart; the rest answers "nothing".
    long GetID() override { return GetId(); }
    bool GetChildren(XPtr<XIterator> *out) override { return none(out); }
    bool IsRemovable() override { return true; }
    bool GetSubChart(XPtr<XObj> *out) override;

    ServiceLog *log;
    std::string name;
    /// The sub-chart the box is drawn in (not counted: the sub-chart holds the box's branch).
    CDataUnknown *drawnIn = nullptr;
    /// Runs inside NormalizeEmployeeRows (for instance to open a step of its own).
    std::function<void()> onUpdate;

private:
    void note(const std::string &operation);
};

// A field definition with an option word (field 370), a link option (style kind 10) and the
// function code of its formula (kind 53).
class OptionFieldDef final : public TestNode, public XChFieldDef
{
public:
    OptionFieldDef(CDataUnknown *holder, int id, int typeWord, int optionWord);

    long GetId() const override { return const_cast<OptionFieldDef *>(this)->TestNode::GetId(); }
    int FieldType() const override { return typeWord & 0xFF; }
    int TypeWord() const override { return typeWord; }
    int GetKind() const override { return kind; }
    int GetOptionWord() const override { return optionWord; }
    int ExchAttr(int tag, const void *data, int count) override;
    bool GetProp(XProperty *property, bool mode) override;
    using TestNode::GetProp;

    int typeWord;
    int optionWord;
    int kind = 1;
    bool linkOption = false;
    std::int32_t formulaCode = 0;        ///< 0: no formula
    std::vector<int> writtenOptionWords; ///< every option word written through field 370
};

/// Attaches a double made under its holder through the project's factory (inside a step it
/// is noted as created); false when the holder refused it.
bool Insert(CProject &project, CDataUnknown *made);

/// Field type code 13 in bits 8 to 15 of a type word, with a text value type.
constexpr int fieldType13Word = (13 << 8) | 1;

} // namespace kvx::test
