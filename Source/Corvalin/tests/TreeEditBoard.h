#pragma once

// A hierarchy with two charts that draw the same organisation, built box by box in both, and a
// text form of a chart's tree for the tables of tree edits: record boxes by id, "A" the
// assistant group, "G" a demote group, "c" before a co-manager box, "*" after a clone.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "PositionBoard.h"

#include <cstdint>
#include <map>
#include <string>

namespace kvx::test::tree_edit_board {

class TreeBoard
{
public:
    explicit TreeBoard(RecordingProject &project)
        : m_project(project)
        , board(project)
    {
        board.addChart(3);
        board.NewBox(board.charts[1].Get(), -1);
        tops = {board.top, board.charts[1]->tops.front().Get()};
        for (std::size_t chart = 0; chart < tops.size(); ++chart)
            m_boxes[chart][-1] = tops[chart];
        // New ids of records and groups start at 100, above every id a table row uses.
        project.NoteId(ciRecord, 99);
    }

    /// A record and its box under the box `parentId` (-1: the top) in every chart.
    void Box(int parentId, int id, bool coManager = false)
    {
        board.NewRecord(id, coManager);
        for (std::size_t chart = 0; chart < tops.size(); ++chart)
            m_boxes[chart][id] = board.NewBox(m_boxes[chart].at(parentId), id);
    }
    /// Gives the box `id` the co-manager branch style through the hierarchy's edit, as a
    /// user's style change does: in every chart its subordinates become its co-managers and
    /// the co-manager box of the new record `coManagerId` joins them, ready for the shared
    /// subordinates.
    void CoManagerStyle(int id, int coManagerId)
    {
        const std::int32_t coManagerStyle = 20;
        CHierarchyEdit(*board.hierarchy).SetBranchStyle(At(id), coManagerStyle, coManagerId);
        for (std::size_t chart = 0; chart < tops.size(); ++chart)
            m_boxes[chart][coManagerId] = At(coManagerId, chart);
    }
    /// A demote group (or the assistant group) with `id` under `parentId` in every chart.
    void Group(int parentId, int id, bool assistants = false)
    {
        for (std::size_t chart = 0; chart < tops.size(); ++chart) {
            CPosition *group =
                board.NewBox(m_boxes[chart].at(parentId), id,
                             assistants ? 0u : std::uint32_t{CPosition::pfDemoteGroup});
            const std::int32_t style = assistants ? 21 : 0;
            group->ExchAttr(100, &style, 0);
            m_boxes[chart][id] = group;
        }
    }
    /// The box of `id` in the chart of that index (0: the home chart).
    CPosition *At(int id, std::size_t chart = 0)
    {
        CPosition *found = nullptr;
        CChartTree::ForEachBox(
            tops[chart],
            [&found, id](CPosition &box) {
                if (!found && box.GetId() == id)
                    found = &box;
            },
            false, false);
        return found ? found : m_boxes[chart].at(id);
    }

    /// The tree of the chart of that index in text form.
    std::string Tree(std::size_t chart = 0) const { return Text(tops[chart]); }

    static std::string Text(CPosition *box)
    {
        std::string text;
        if (box->GetKind() == CPosition::pkSubChartTop)
            text = "T";
        else if (box->GetKind() == CPosition::pkGroupBox)
            text = box == (box->ParentBox() ? box->ParentBox()->AssistantGroup() : nullptr) ? "A"
                                                                                            : "G";
        else
            text = (box->GetKind() == CPosition::pkCoManager ? "c" : "") +
                   std::to_string(box->GetId());
        if (box->Flags() & CPosition::pfClone)
            text += "*";
        std::vector<CPosition *> children;
        if (CPosition *coManager = box->CoManagerBox()) {
            bool listed = false;
            for (const auto &child : box->Children())
                listed = listed || child.Get() == coManager;
            if (!listed)
                children.push_back(coManager);
        }
        for (const auto &child : box->Children())
            children.push_back(child.Get());
        if (children.empty())
            return text;
        text += "(";
        for (std::size_t i = 0; i < children.size(); ++i)
            text += (i ? "," : "") + Text(children[i]);
        return text + ")";
    }

private:
    RecordingProject &m_project;

public:
    position_board::Board board;
    std::vector<CPosition *> tops;

private:
    std::map<std::size_t, std::map<int, CPosition *>> m_boxes;
};

} // namespace kvx::test::tree_edit_board
