#pragma once

// A hierarchy with one chart whose top box is a real box (id -1), and helpers that make
// records and the boxes that show them, for the tests of boxes.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Position/Position.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XChChart.h"

#include <map>
#include <vector>

namespace kvx::test::position_board {

// Holds the top boxes of a tree, as a sub-chart does (of class `classId`).
class TopBoxes : public CDataHolded, public XChSubChart
{
public:
    TopBoxes(CDataUnknown *holder, int id, int classId)
        : CDataHolded(holder, id)
        , m_classId(classId)
    {}

    int GetClassId() override { return m_classId; }
    bool GetTopPosition(XPtr<XChPosition> *out) override
    {
        *out =
            XPtr<XChPosition>(tops.empty() ? nullptr : static_cast<XChPosition *>(tops[0].Get()));
        return !tops.empty();
    }
    bool FindChild(int classId, int id, XPtr<XObj> *out) override
    {
        if (classId == ciClamping && rules) {
            *out = rules;
            return true;
        }
        if (auto design = designs.find(id); classId == ciBoxDesign && design != designs.end()) {
            *out = XPtr<XObj>(static_cast<XObj *>(design->second.Get()));
            return true;
        }
        return CDataHolded::FindChild(classId, id, out);
    }
    bool AcceptChild(CDataUnknown *child) override
    {
        if (child->GetClassId() != ciPosition)
            return false;
        tops.emplace_back(static_cast<CPosition *>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        std::erase_if(tops, [child](const XPtr<CPosition> &top) {
            return static_cast<CDataUnknown *>(top.Get()) == child;
        });
    }
    void Finalize() override
    {
        tops.clear();
        rules.Release();
        designs.clear();
        CDataHolded::Finalize();
    }

    std::vector<XPtr<CPosition>> tops;
    XPtr<XObj> rules; ///< the chart's rule set, when a test gives it one
    std::uint32_t flags = 0;
    std::map<int, XPtr<XChBoxDesign>> designs; ///< by level

protected:
    ~TopBoxes() override = default;

private:
    int m_classId;
};

// A chart that is its own sub-chart and holds the top boxes.
class BoxChart final : public TopBoxes, public XChart
{
public:
    BoxChart(CDataUnknown *holder, int id)
        : TopBoxes(holder, id, ciChart)
    {}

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
    std::uint32_t GetChartFlags() override { return flags; }
    bool GetBoxDesign(int level, XPtr<XChBoxDesign> *out) override
    {
        auto found = designs.find(level);
        *out = found == designs.end() ? XPtr<XChBoxDesign>() : found->second;
        return found != designs.end();
    }
    bool IsPlainView() override { return groupViewState < 2; }
    std::int32_t SwapGroupViewState(std::int32_t state) override
    {
        const std::int32_t previous = groupViewState;
        groupViewState = state;
        return previous;
    }
    /// 2 and up: a grouped view that leaves the excluded boxes out.
    std::int32_t groupViewState = 0;

private:
    ~BoxChart() override = default;
};

/// A box with `id` under `holder`; `flags` are set before it is attached.
inline CPosition *MakeBox(CDataFactory &project, CDataUnknown *holder, int id,
                          std::uint32_t flags = 0)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder, ciPosition, id, &made);
    auto *box = static_cast<CPosition *>(made.Get());
    box->SetFlagBits(flags, true);
    project.InsertObject(box);
    return box;
}

/// A record of `hierarchy`; `coManager` marks it as a co-manager's.
inline CRecord *MakeRecord(CDataFactory &project, CDataUnknown *hierarchy, int id,
                           bool coManager = false)
{
    XPtr<CDataUnknown> record;
    CDataHolder::CreateByClass(hierarchy, ciRecord, id, &record);
    auto *typed = dynamic_cast<CRecord *>(record.Get());
    typed->SetOwnKindFlag(coManager);
    project.InsertObject(typed);
    return typed;
}

class Board
{
public:
    /// A hierarchy under `holder` (the factory itself when null).
    explicit Board(CDataFactory &project, CDataUnknown *holder = nullptr)
        : m_project(project)
    {
        XPtr<CDataUnknown> made =
            project.CreateObject(holder ? holder : &project, ciHierarchy, 1, nullptr);
        hierarchy = XPtr<CHierarchy>(static_cast<XObj *>(made.Get()));
        chart = addChart(2);
        top = NewBox(chart.Get(), -1);
    }
    Board(const Board &) = delete;
    Board &operator=(const Board &) = delete;
    /// A hierarchy the test made itself (a derived one), inserted here.
    struct OwnHierarchy
    {
        XPtr<CDataUnknown> made;
    };
    Board(CDataFactory &project, OwnHierarchy own)
        : m_project(project)
    {
        project.InsertObject(own.made.Get());
        hierarchy = XPtr<CHierarchy>(static_cast<XObj *>(own.made.Get()));
        chart = addChart(2);
        top = NewBox(chart.Get(), -1);
    }
    ~Board()
    {
        for (auto &each : charts) {
            each->tops.clear();
            each->rules.Release();
            each->designs.clear();
        }
    }

    XPtr<BoxChart> addChart(int id)
    {
        XPtr<BoxChart> made;
        made.Assign(new BoxChart(hierarchy.Get(), id));
        m_project.InsertObject(made.Get());
        charts.push_back(made);
        return made;
    }

    /// A record of the hierarchy; `coManager` marks it as a co-manager's.
    CRecord *NewRecord(int id, bool coManager = false)
    {
        return MakeRecord(m_project, hierarchy.Get(), id, coManager);
    }

    /// A box with `id` under `holder`; `flags` are set before it is attached.
    CPosition *NewBox(CDataUnknown *holder, int id, std::uint32_t flags = 0)
    {
        return MakeBox(m_project, holder, id, flags);
    }

    /// A new record and the box that shows it under `parent`.
    CPosition *Add(CPosition *parent, bool coManager = false)
    {
        const int id = m_nextId++;
        NewRecord(id, coManager);
        return NewBox(parent, id);
    }

    /// A group box (an id that no record has) under `parent` with `branchStyle`.
    CPosition *AddGroup(CPosition *parent, std::int32_t branchStyle, std::uint32_t flags = 0)
    {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(parent, ciPosition, m_nextId++, &made);
        auto *box = static_cast<CPosition *>(made.Get());
        box->SetFlagBits(flags, true);
        m_project.InsertObject(box);
        box->ExchAttr(100, &branchStyle, 0);
        return box;
    }

    XPtr<CHierarchy> hierarchy;
    XPtr<BoxChart> chart;
    std::vector<XPtr<BoxChart>> charts;
    CPosition *top = nullptr;

private:
    CDataFactory &m_project;
    int m_nextId = 100;
};

} // namespace kvx::test::position_board
