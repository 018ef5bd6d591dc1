#pragma once

// CLayoutContext: what one run of the outline engine shares among its makers: the chart's
// orientation and alignment, the drill size, the pass, the ratio wanted and the automatic
// style tables. It lives exactly as long as the run.

#include "Corvalin/Styles/StyleGeometry.h"

#include <set>
#include <vector>

namespace kvx::nsLayout {

class CLayoutMaker;
class IContour;
class IOutline;

/// The automatic style rule of a chart; -1 for none.
using EAutoStyle = int;

class CLayoutContext
{
public:
    CLayoutContext() = default;
    /// Reads the chart's answers (orientation, alignment, drill size, ratio, style tables).
    void SetUp(IOutline &outline, bool firstPass);

    /// The per-level tables, levels counted from 1; 0 outside them.
    int ContoursOnLevel(int level) const;
    int LeavesOnLevel(int level) const;
    bool IsForced(IContour *contour) const { return m_forcedContours.count(contour) != 0; }

    int m_orientation = 0;
    /// Box alignment in layout space: 1 near, 2 middle, 3 far.
    int m_alignment = 1;
    CDSize m_drillSize;
    bool m_firstPass = false;
    bool m_ratioWanted = false;
    double m_ratio = -1;
    int m_depth = 0;
    int m_deepestDepth = 0;
    /// Ordered by creation, so that a run is the same from run to run.
    std::vector<CLayoutMaker *> m_candidateMakers;
    std::set<IContour *> m_forcedContours;
    int m_forcedStyle = 256;
    EAutoStyle m_autoStyle = -1;
    int m_levels = 0;
    std::vector<int> m_contoursPerLevel;
    std::vector<int> m_leavesPerLevel;
    int m_firstAutoLevel = 0;
    bool m_mirrorLastBranch = false;
    bool m_resortPeers = false;
    /// Set by the engine's final pass when every tree it lays out is stored in the same pass
    /// (no ratio trials): a maker may then hand the contour what only the stored chart reads
    /// (a tree's displacement) as it stores, while the walk is at the contour anyway.
    bool m_writeAtStore = false;
    /// Set by the final pass over a tree laid out again from run to run: each maker with
    /// sub-makers keeps what its laying out leaves (see CLayoutMaker::MarkLaidOutAgain).
    bool m_keepLaidOut = false;
    /// With it, the makers marked are built and laid out again, the other branches take back
    /// the state kept.
    bool m_restoreLaidOut = false;

    /// Joins the candidate makers once.
    void AddCandidate(CLayoutMaker *maker);
};

/// Box alignment in layout space for the chart's alignment bits and orientation.
int AlignmentFor(int boxAlignment, int orientation);

} // namespace kvx::nsLayout
