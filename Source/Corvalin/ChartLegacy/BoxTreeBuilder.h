#pragma once

// ZTX::CBoxTreeBuilder: builds the position tree of the current sub-chart from the box index
// of an older chart body (ChartLegacy/BoxIndex.h), through the positions' own operations (a
// box added below, an assistant, a group) and branch layouts set by undo commands. A box's
// header tells how its links become positions:
// - case A (assistants): every link but the last is an assistant; the last stands for the
//   assistant group, whose boxes below are built under the box itself;
// - case B (groups): each link is a new group of the box, built under the box itself;
// - case C (subordinates): each link of the branch's kind is a box below; a grouped branch
//   builds its boxes below the first link only, once the branch is placed.
// A chain of boxes is as deep as the format allows (65,535): the build keeps its own stack of
// boxes in progress and never recurses per level.

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {
class CHierarchyEdit;
class CProject;
class XChPosition;
class XProperty;
} // namespace kvx

namespace ZTX {

class CBoxIndex;
class CBoxPositionMap;
class CReader;
struct CLegacyBoxEntry;

class CBoxTreeBuilder
{
public:
    /// `scale` is the read's distance scale (inches per file unit).
    CBoxTreeBuilder(CReader &reader, const CBoxIndex &index, CBoxPositionMap &positions,
                    double scale);
    ~CBoxTreeBuilder();
    CBoxTreeBuilder(const CBoxTreeBuilder &) = delete;
    CBoxTreeBuilder &operator=(const CBoxTreeBuilder &) = delete;

    /// Builds box `root`'s tree below `top` (the sub-chart's top position, already entered for
    /// `root`). Fails the read with 136 for a link to a box already placed or of an
    /// unexpected kind, with 11 when the host stops the read, with 137 when a position the
    /// tree needs cannot be made.
    void BuildBoxTree(kvx::XChPosition *top, std::uint16_t root);

private:
    struct CFrame;

    /// Starts a frame: answers false when the frame ends at once (its box is not indexed).
    bool start(CFrame &frame);
    /// Takes the frame's next link; may push the frame of a box below (invalidates `frame`).
    void takeLink(std::size_t at);
    /// Ends the frame's loop over its links; may push one more frame (grouped branch).
    void finish(std::size_t at);
    void checkStopped() const;
    /// The branch layout of cases A and B (line flags and distances) on `target`.
    void applyBranchLines(kvx::XChPosition *target, const CLegacyBoxEntry &entry);
    /// The branch layout of case C (style and distances) on `target`.
    void applyBranchStyle(kvx::XChPosition *target, const CLegacyBoxEntry &entry, bool grouped);
    void execute(kvx::XChPosition *target, kvx::XProperty *layout);
    /// The chart's default looks given to `box`, which no records describe: its box style and
    /// shadow, and the chart's default text look for each of its fields.
    void giveChartLooks(kvx::XChPosition *box);

    CReader &m_reader;
    const CBoxIndex &m_index;
    CBoxPositionMap &m_positions;
    double m_scale;
    std::uint16_t m_root = 0;
    std::vector<CFrame> m_frames;
    std::unique_ptr<kvx::CHierarchyEdit> m_edit; ///< the edits of the top position's hierarchy
};

} // namespace ZTX
