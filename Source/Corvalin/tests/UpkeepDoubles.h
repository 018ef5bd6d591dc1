#pragma once

// Test doubles for the sub-chart upkeep at the end of a step: a persistent chart node that
// stands for a scenario, hierarchy, chart, sub-chart, position or box design as its reported
// class id says; a box object; and a property that may refer to another object. Positions keep
// their link as the id of a sub-chart of their chart, with undo records, so that undoing a step
// takes a link made again back.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "FakePosition.h"
#include "Smorvale/Model/XChBoxObject.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"
#include "TestClassIds.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace kvx::test {

enum EUpkeepTestClassId : int {
    tciUpkeepNode = -1501,
};
static_assert(IsTestClassId(tciUpkeepNode));

/// The attribute of a position's link: the id of the linked sub-chart in its chart (0: none).
constexpr int tagUpkeepLink = 0x14;

class UpkeepNode final : public CDataHolded,
                         public XChSubChart,
                         public FakePosition<XChPosition>,
                         public XChBoxDesign,
                         public XChKindWord
{
public:
    class Creator;

    /// A node of that class made under `holder` (the project or another node) with that id
    /// and attached through the project's factory; null when that fails.
    static XPtr<UpkeepNode> Add(CDataUnknown *holder, int classId, int id);

    int GetClassId() override { return reportedClassId; }
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    void WriteChildren(XAction &action) override;
    bool GetValue(XVariant &out) override;
    /// A text value names a sub-chart.
    void SetValue(const XVariant &value) override;
    /// Keeps a copy of every property applied.
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    void Finalize() override;

    // XChSubChart
    bool GetSubChartName(QString *out) override;
    void GetCarriedPropIds(std::vector<EXProperty> &out) override;
    bool FillCarriedProp(XProperty *property) override;
    bool GetTopPosition(XPtr<XChPosition> *out) override;
    void GetBoxDesigns(XPtr<XIterator> *out) override;

    // XChPosition
    long GetID() override { return GetId(); }
    int GetKind() override { return kind; }
    std::uint32_t GetFlags(bool) override { return flags; }
    int GetLevel() override;
    bool GetParent(XPtr<XChPosition> *out) override;
    bool GetChildren(XPtr<XIterator> *out) override;
    bool GetAssistant(XPtr<XChPosition> *out) override;
    bool GetSecondSpecial(XPtr<XChPosition> *out) override;
    bool GetSubChart(XPtr<XObj> *out) override;
    bool GetHierarchy(XPtr<XObj> *out) override;
    int GetLevelNumber() override { return levelNumber; }
    bool GetLinkedSubChart(XPtr<XChSubChart> *out) override;
    bool MakeLinkedSubChart(XPtr<XChSubChart> *out) override;
    bool GetLinkedPosition(XPtr<XChPosition> *out) override;
    bool GetBoxObject(XPtr<XChBoxObject> *out) override;

    // XChBoxDesign
    int GetDesignKind() override { return designKind; }
    void GetDesignProps(std::vector<XPtr<XProperty>> &out) override;

    // XChKindWord
    std::uint32_t GetKindWord() override { return kindWord; }

    /// Links the position to `subChart` (a sub-chart of the position's chart) without a record.
    void LinkTo(UpkeepNode *subChart) { linkId = subChart ? subChart->GetId() : 0; }
    /// The linked sub-chart as a node; null when none.
    UpkeepNode *LinkedNode();
    /// The chart above the node; null when none.
    UpkeepNode *ChartAbove();

    int reportedClassId = tciUpkeepNode;
    int levelNumber = 0;
    std::uint32_t kindWord = kindWordRepointable;
    // A sub-chart: its name and its own properties (the ids it carries, filled or not).
    bool hasName = true;
    QString name;
    std::vector<EXProperty> carriedIds;
    std::vector<XPtr<XProperty>> ownProps;
    // A box design: its kind and its properties.
    int designKind = 0;
    std::vector<XPtr<XProperty>> designProps;
    // Every property applied to the node (copies), in order.
    std::vector<XPtr<XProperty>> applied;
    // A position: its link, the position standing for it and its box object.
    std::int32_t linkId = 0;
    XPtr<XChPosition> linkedPosition;
    XPtr<XChBoxObject> box;
    bool refuseLink = false; ///< MakeLinkedSubChart fails
    std::vector<XPtr<CDataUnknown>> children;
    int nextSubChartId = 100; ///< a chart: the id of the next sub-chart it makes

private:
    UpkeepNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    ~UpkeepNode() override = default;
    UpkeepNode *holderNode(int classId);
};

class UpkeepNode::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciUpkeepNode, sizeof(UpkeepNode), "UpkeepNode")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new UpkeepNode(holder, id), out);
    }
};

/// The box object of a position.
class UpkeepBox final : public CObj, public XChBoxObject
{
public:
    static XPtr<UpkeepBox> Make();

    bool HasTitleValue() override { return titleHasValue; }
    void GetTitleText(QString &out) override { out = titleText; }
    int GetCollectionSize() override { return collectionSize; }
    bool GetBoxDesign(int kind, XPtr<XChBoxDesign> *out) override;
    bool CapturesSubChart() override { return captures; }

    bool titleHasValue = false;
    QString titleText;
    int collectionSize = 0;
    bool captures = true;
    std::map<int, XPtr<XChBoxDesign>> designs;
};

/// A property of a box design: a number, and for type propTypeReference an object it refers
/// to (not counted).
class UpkeepProp final : public XProperty, public XChRefProperty
{
public:
    static XPtr<UpkeepProp> Make(EXProperty id, int type, int number, XObj *referenced);

    EXProperty GetPropId() const override { return id; }
    bool Duplicate(XProperty **out) const override;
    bool Intersect(const XProperty &) override { return false; }
    bool CopyFrom(const XProperty &other) override;
    bool CompleteFrom(const XProperty &other, std::int32_t) override { return CopyFrom(other); }
    bool IsEqual(const XProperty &other) const override;
    int GetPropType() const override { return type; }
    XObj *GetReferenced() const override { return referenced; }
    void SetReferenced(XObj *object) override { referenced = object; }

    EXProperty id = xpDesignItemStyle;
    int type = 0;
    int number = 0;
    XObj *referenced = nullptr;
};

} // namespace kvx::test
