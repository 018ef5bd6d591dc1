#pragma once

// SFirstPassMemo: what the last first pass over an outline read beside its contours' kept
// styles, and whether the contours still hold what that pass handed them. A first pass whose
// result cannot differ from the last one's is then not run (RunOutline): the final pass makes
// its own makers, and only the part of the reset that a run's later steps undo (the
// connectors emptied) is left to it. The outline keeps the memo (IOutline::FirstPassMemo);
// only the engine reads and writes it.

#include <cstdint>
#include <vector>

namespace kvx::nsLayout {

/// What an outline's contours answer the first pass from beside their kept styles, as the
/// outline knows it (IOutline::StylingInputs): while these and the run's context are the same,
/// each contour answers the pass the same (a contour whose answers read more of its own state
/// says so in its choice answers, see SContourChoice::keptStylesOnly).
struct SStylingInputs
{
    /// The epoch of the contours' kept choices (never 0 for inputs an outline answers): their
    /// styles epoch, or an earlier one whose choices they all answer alike.
    std::uint32_t stylesEpoch = 0;
    /// The outline's own settings that the contours' answers read, in an order of its own.
    int settings[8] = {};

    bool operator==(const SStylingInputs &) const = default;
};

/// What the building walk's choices read of the run's context (CLayoutContext::SetUp).
struct SFirstPassContext
{
    double drillWidth = 0;
    double drillHeight = 0;
    int orientation = 0;
    int alignment = 0;
    int autoStyle = -1;
    int levels = 0;
    int firstAutoLevel = 0;
    bool mirrorLastBranch = false;
    bool resortPeers = false;
    std::vector<int> contoursPerLevel;
    std::vector<int> leavesPerLevel;

    bool operator==(const SFirstPassContext &) const = default;
};

struct SFirstPassMemo
{
    /// The inputs and context of the last first pass, run or left out (`known`: there was
    /// one since the outline was made).
    SStylingInputs inputs;
    SFirstPassContext context;
    bool known = false;
    /// The contours hold what a first pass over the same inputs and context would hand them:
    /// the last pass that ran had the same inputs as the one before it (so that what the
    /// contours answered it from the run before, such as a box's drill flags, was measured
    /// from the same), ran to its end, and every contour of its tree answered its choice from
    /// its kept styles alone.
    bool holds = false;
    /// A first pass was left out: the final pass that follows empties each contour's
    /// connector, as the left-out pass's reset would have.
    bool emptyConnectors = false;
    /// How many first passes were left out since the outline was made.
    std::uint32_t leftOut = 0;
};

} // namespace kvx::nsLayout
