#pragma once

// A board of boxes for the record tree: boxes of any kind under a root box, each box of an
// ordinary kind showing a record made in a hierarchy through the factory. Boxes are plain
// counted objects kept in one flat list (never in each other), so a chain of any depth is made
// and destroyed without recursion. The chart double hands the root box to the hierarchy as the
// top of its main sub-chart. Used by the hierarchy tests and the walk benchmark.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecordBox.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace kvx::record_tree_board {

class BoardBox final : public CObj, public XChRecordBox
{
public:
    BoardBox(int boxKind, BoardBox *parentBox)
        : kind(boxKind)
        , parent(parentBox)
    {}

    // XChPosition: what the record tree does not ask answers "nothing".
    long GetID() override { return record ? static_cast<CRecord *>(record)->GetId() : 0; }
    int GetKind() override { return kind; }
    std::uint32_t GetFlags(bool) override { return flags; }
    int GetLevel() override { return 0; }
    bool GetParent(XPtr<XChPosition> *out) override { return GetParentAll(out) != -1; }
    bool GetChildren(XPtr<XIterator> *out) override
    {
        out->Assign(new CFakeIterator);
        return true;
    }
    bool GetAssistant(XPtr<XChPosition> *out) override { return GetAssistantAll(0, out) != -1; }
    bool GetSecondSpecial(XPtr<XChPosition> *out) override
    {
        out->Release();
        return false;
    }
    void PlaceBefore(XChPosition *, XChPosition *) override {}
    bool IsRemovable() override { return false; }
    void RemoveBranch() override {}
    bool IsAttachable() override { return false; }
    int GetPositionState() override { return 0; }
    bool GetReferenceFlag() override { return false; }
    bool GetSubChart(XPtr<XObj> *out) override
    {
        *out = XPtr<XObj>(subChart);
        return subChart != nullptr;
    }
    bool GetHierarchy(XPtr<XObj> *out) override
    {
        out->Release();
        return false;
    }

    // XChRecordBox
    int GetSubordinateCountAll(int *assistantCount) override
    {
        if (assistantCount)
            *assistantCount = static_cast<int>(assistants.size());
        return static_cast<int>(subordinates.size());
    }
    int GetSubordinateAll(int index, XPtr<XChPosition> *out) override
    {
        return handOut(subordinates, index, out);
    }
    int GetAssistantAll(int index, XPtr<XChPosition> *out) override
    {
        return handOut(assistants, index, out);
    }
    int GetParentAll(XPtr<XChPosition> *out) override
    {
        *out = XPtr<XChPosition>(static_cast<XChPosition *>(parent));
        return parent ? parent->kind : -1;
    }
    int GetManagerAll(XPtr<XChPosition> *out) override
    {
        BoardBox *above = parent;
        while (above && !above->record)
            above = above->parent;
        *out = XPtr<XChPosition>(static_cast<XChPosition *>(above));
        return above ? above->kind : -1;
    }
    bool GetRecord(XPtr<XChRecord> *out) override
    {
        *out = XPtr<XChRecord>(record);
        return record != nullptr;
    }
    bool GetClonePartner(XPtr<XChPosition> *out) override
    {
        *out = XPtr<XChPosition>(static_cast<XChPosition *>(partner));
        return partner != nullptr;
    }
    bool GetTwin(XObj *wantedChart, XPtr<XChPosition> *out) override
    {
        for (BoardBox *twin : twins) {
            if (twin->chart == wantedChart) {
                *out = XPtr<XChPosition>(static_cast<XChPosition *>(twin));
                return true;
            }
        }
        out->Release();
        return false;
    }
    bool GetChart(XPtr<XChart> *out) override
    {
        *out = XPtr<XChart>(chart);
        return chart != nullptr;
    }
    void RefreshPersonState() override { ++personRefreshes; }
    XChRecordBox *SubordinateBox(int index, int *boxKind) override
    {
        BoardBox *box = boxAt(subordinates, index);
        *boxKind = box ? box->kind : -1;
        return box;
    }
    XChRecordBox *AssistantBox(int index) override { return boxAt(assistants, index); }
    XChRecord *ShownRecord() override { return record; }

    int kind;
    std::uint32_t flags = 0;
    BoardBox *parent;
    std::vector<BoardBox *> subordinates;
    std::vector<BoardBox *> assistants;
    XChRecord *record = nullptr; ///< held by the hierarchy
    BoardBox *partner = nullptr;
    std::vector<BoardBox *> twins; ///< the boxes of the same record, this one among them
    XObj *chart = nullptr;
    XObj *subChart = nullptr;
    int personRefreshes = 0;

private:
    static BoardBox *boxAt(const std::vector<BoardBox *> &boxes, int index)
    {
        return index >= 0 && index < static_cast<int>(boxes.size()) ? boxes[index] : nullptr;
    }
    static int handOut(const std::vector<BoardBox *> &boxes, int index, XPtr<XChPosition> *out)
    {
        if (index < 0 || index >= static_cast<int>(boxes.size())) {
            out->Release();
            return -1;
        }
        *out = XPtr<XChPosition>(static_cast<XChPosition *>(boxes[index]));
        return boxes[index]->kind;
    }
};

// A chart of the hierarchy that is its own main sub-chart, topped by the board's root box.
class BoardChart final : public CDataHolded, public XChart, public XChSubChart
{
public:
    BoardChart(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}

    int GetClassId() override { return ciChart; }
    int GetHierarchy(XPtr<XChHierarchy> *out) override
    {
        CDataUnknown *holder = GetHolder();
        QueryFrom(holder ? static_cast<XObj *>(holder) : nullptr, out);
        return holder ? holder->GetId() : -1;
    }
    int AddSubChart(XPtr<XChSubChart> *out) override
    {
        out->Release();
        return -1;
    }
    bool GetChartSubChart(XPtr<XChSubChart> *out) override
    {
        *out = XPtr<XChSubChart>(static_cast<XChSubChart *>(this));
        return true;
    }
    bool GetTopPosition(XPtr<XChPosition> *out) override
    {
        *out = XPtr<XChPosition>(static_cast<XChPosition *>(top));
        return top != nullptr;
    }
    int ExchAttr(int tag, const void *, int count) override
    {
        fields.push_back({tag, count});
        return 0;
    }
    void OnObjectCreated(XDataUnknown *subject) override { created.push_back(subject); }

    struct Field
    {
        int tag;
        int count;
    };
    BoardBox *top = nullptr;
    std::vector<Field> fields;
    std::vector<XDataUnknown *> created;

private:
    ~BoardChart() override = default;
};

// A hierarchy in a factory, one chart of it and the boxes of that chart.
class Board
{
public:
    /// A hierarchy under `holder` (the factory itself when null) with one chart whose root box
    /// shows no record.
    explicit Board(CDataFactory &factory, CDataUnknown *holder = nullptr)
        : m_factory(factory)
    {
        XPtr<CDataUnknown> made =
            factory.CreateObject(holder ? holder : &factory, ciHierarchy, 1, nullptr);
        hierarchy = XPtr<CHierarchy>(static_cast<XObj *>(made.Get()));
        chart.Assign(new BoardChart(hierarchy.Get(), 2));
        factory.InsertObject(chart.Get());
        root = newBox(5, nullptr);
        chart->top = root;
    }

    Board(const Board &) = delete;
    Board &operator=(const Board &) = delete;

    /// The boxes go before the hierarchy: the records that still list them let them go first.
    ~Board()
    {
        std::unordered_set<XChPosition *> ours;
        for (const XPtr<BoardBox> &box : boxes)
            ours.insert(box.Get());
        XPtr<XIterator> records;
        if (hierarchy)
            hierarchy->GetRecords(&records);
        XPtr<XObj> element;
        while (records && records->Next(element)) {
            auto *record = dynamic_cast<CRecord *>(element.Get());
            XPtr<XIterator> shown;
            if (record)
                record->GetPositions(&shown);
            std::vector<XChPosition *> leaving;
            XPtr<XObj> box;
            while (shown && shown->Next(box)) {
                auto *position = dynamic_cast<XChPosition *>(box.Get());
                if (ours.contains(position))
                    leaving.push_back(position);
            }
            for (XChPosition *position : leaving)
                record->ForgetPosition(position);
        }
    }

    /// A box of `kind` under `parent`, as a subordinate (or an assistant), with a new record
    /// unless it is a root or group box.
    BoardBox *Add(BoardBox *parent, int kind, bool asAssistant = false)
    {
        BoardBox *box = newBox(kind, parent);
        (asAssistant ? parent->assistants : parent->subordinates).push_back(box);
        if (kind != 5 && kind != 6)
            box->record = NewRecord(box, kind == 1);
        return box;
    }

    /// A record of the hierarchy shown by `box` (none when null); `coManager` marks it first.
    CRecord *NewRecord(BoardBox *box, bool coManager = false)
    {
        XPtr<CDataUnknown> record;
        CDataHolder::CreateByClass(hierarchy.Get(), ciRecord, m_nextId++, &record);
        auto *typed = dynamic_cast<CRecord *>(record.Get());
        if (!typed)
            return nullptr;
        typed->SetOwnKindFlag(coManager);
        m_factory.InsertObject(typed);
        if (box) {
            box->record = typed;
            box->chart = static_cast<XChart *>(chart.Get());
            box->twins.push_back(box);
            typed->AddPosition(box);
        }
        return typed;
    }

    XPtr<CHierarchy> hierarchy;
    XPtr<BoardChart> chart;
    BoardBox *root = nullptr;
    std::vector<XPtr<BoardBox>> boxes;

private:
    BoardBox *newBox(int kind, BoardBox *parent)
    {
        XPtr<BoardBox> box;
        box.Assign(new BoardBox(kind, parent));
        boxes.push_back(box);
        return box.Get();
    }

    CDataFactory &m_factory;
    int m_nextId = 10;
};

/// Visits every node below `node` one step of the record tree at a time, with a stack of its
/// own (never the call stack), in the order the nodes' GetDown lists them, each node before
/// those below it; answers how many nodes it met. The nodes are not counted on the way: the
/// tree holds them while the walk reads it. One list serves every step, and a node lists its
/// step down onto it directly (AppendDown), without an iterator of its own.
inline int WalkEveryRecord(XChBackBone &node)
{
    int visited = 0;
    std::vector<XObj *> pending;
    node.AppendDown(pending);
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        XObj *element = pending.back();
        pending.pop_back();
        ++visited;
        XChBackBone *below = XCastTraits<XChBackBone>::cast(element);
        if (!below)
            continue;
        const std::size_t listed = pending.size();
        if (below->AppendDown(pending) > 1)
            std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(listed), pending.end());
    }
    return visited;
}

} // namespace kvx::record_tree_board
