#pragma once

// Laid-out charts of generated organisations for the tests that ask the chart's spatial index
// against plain walks: the tree built, some branches restyled or collapsed, the boxes given
// random sizes and the outline engine run; and aux lines between boxes made as the line tool
// makes them.

#include "ChartGeometrySupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/LabelCreation.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

#include <cstdint>
#include <random>
#include <vector>

namespace kvx::test::laidout {

using chartgeometry::nodesOf;

/// The model's aux line between `first` and `second`, made in one step of `org`'s project as
/// the line tool makes it; null when the chart makes none.
inline XPtr<XObj> newModelAuxLine(CGeneratedChart &org, CPosition *first, CPosition *second)
{
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    if (!owner || !first || !second)
        return {};
    CDoingScope step(org.project.Get());
    XPtr<XObj> made;
    if (!owner->NewAuxLine(&made) || !made)
        return {};
    auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
    CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
    if (!ends)
        return {};
    XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                                       CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition);
    style.m_firstEnd = 0x14;
    style.m_secondEnd = 0x12;
    style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(first->Record()));
    style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(second->Record()));
    ends->SetProp(&style);
    return made;
}

/// An aux line between two boxes, made as the line tool makes it (with a label as the line's
/// label command makes it when `labelled`), routed straight when `prepare`.
inline CZTAuxLine *addAuxLine(CGeneratedChart &org, CTessarin &chart, CZTBox *from, CZTBox *to,
                              bool labelled = false, bool prepare = true)
{
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    XPtr<XObj> made = newModelAuxLine(org, dynamic_cast<CPosition *>(from->GetRecord()),
                                      dynamic_cast<CPosition *>(to->GetRecord()));
    if (!made)
        return nullptr;
    if (labelled &&
        !kvxutils::CreateLabel(made.Get(), CDrawing::bindAuxLine, static_cast<XChart *>(owner)))
        return nullptr;
    auto *line = labelled ? new CZTAuxLine(made.Get(), &chart)
                          : new CZTAuxLine(made.Get(), &chart, nullptr, nullptr, 0, 0);
    chart.Items().GetAuxLineList().AddTail(line);
    if (prepare && line->PrepareEnds())
        line->RouteStraight();
    return line;
}

/// A generated organisation laid out as the chart tests lay out: the tree built, the boxes
/// (but those of assistant branches) given `branchStyle` unless it is keepBranchStyles, every
/// fourth inner branch collapsed when `collapse`, the boxes given random sizes from `seed` and
/// the outline engine run.
struct CLaidOutChart
{
    static constexpr int keepBranchStyles = -1;

    CGeneratedChart org;
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTBox *> boxes;

    CLaidOutChart(int size, COrgGenerator::EShape shape, std::uint32_t seed)
        : CLaidOutChart(size, shape, keepBranchStyles, false, seed)
    {}

    CLaidOutChart(int size, COrgGenerator::EShape shape, int branchStyle, bool collapse,
                  std::uint32_t seed)
        : org(size, shape, false, seed)
    {
        if (!org.built)
            return;
        chart.Init();
        const std::vector<CZTGroupBox *> nodes = nodesOf(chart, wfHidden | wfCollapsed);
        if (branchStyle != keepBranchStyles) {
            for (CZTGroupBox *node : nodes) {
                int own = 0;
                static_cast<nsLayout::IContour *>(node)->EmployeeStyle(own);
                if ((own & 0x1F) != 21 && (own & 0x1F) != 20)
                    node->SetBranchStyle(branchStyle, 256);
            }
        }
        if (collapse) {
            int every = 0;
            for (CZTGroupBox *node : nodes)
                if (node->AsBox() && node->HasChilds() && node->GetParent() && ++every % 4 == 0)
                    node->SetCollapsed(true);
        }
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
        for (CZTGroupBox *node : nodes)
            if (CZTBox *box = node->AsBox())
                box->SetAdjustedSize(CDSize(width(random), height(random)));
        chart.Outline().LayOutOutline(nullptr);
        for (CZTGroupBox *node : nodesOf(chart, wfHidden))
            if (CZTBox *box = node->AsBox())
                boxes.push_back(box);
    }

    /// An aux line between two boxes, made as the line tool makes it and routed.
    CZTAuxLine *addLine(CZTBox *from, CZTBox *to, bool prepare = true)
    {
        return addAuxLine(org, chart, from, to, false, prepare);
    }

    /// A line between two boxes laid along `path` (the routing's points; the drawing needs
    /// at least six, so the last point repeats).
    CZTAuxLine *addLineAlong(std::vector<CDPoint> path, bool prepare = true)
    {
        CZTAuxLine *line = addLine(boxes[0], boxes[boxes.size() / 2], prepare);
        if (!line)
            return nullptr;
        while (path.size() < 6)
            path.push_back(path.back());
        line->SetPoints(path);
        return line;
    }
};

} // namespace kvx::test::laidout
