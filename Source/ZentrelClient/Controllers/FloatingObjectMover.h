#pragma once
// CFloatingObjectMover: the edits that act on several selected floating objects at once for an
// editing tool: moving them by an offset (the selection's bounds kept inside the chart, each
// object rebound to the page zone it lands in unless its binding is kept), and aligning them
// to each other (left, centre, right, top, middle, bottom) over the floating objects and the
// free-form boxes selected. Line labels and comments move with what they belong to and are
// never moved here. Alignment never snaps to the grid. Every change goes through the document's
// model, one step per call; a call that changes nothing leaves no step.

#include "Corvalin/Styles/StyleGeometry.h"

#include <vector>

namespace kvx {

class CZTController;
class CZTElement;
class CZTFreeObj;
class CZTSelection;

class CFloatingObjectMover
{
public:
    /// The alignments by their number.
    enum EAlign : int {
        alLeft = 1,
        alCentre = 2,
        alRight = 3,
        alTop = 4,
        alMiddle = 5,
        alBottom = 6
    };

    explicit CFloatingObjectMover(CZTController &tool)
        : m_tool(tool)
    {}

    /// The selected floating objects moved by `offset` (chart units), limited so that their
    /// bounds stay inside the chart, one step "Move floating object(s)". False when nothing
    /// moved.
    bool MoveSelectedFreeObjects(CZTSelection *selection, CDSize offset, bool keepBinding);
    /// One object to `rect` (chart units, where the chart shows it) shifted by `offset`,
    /// snapped to the grid when the tool snaps; rebound to the page zone it lands in unless
    /// `keepBinding`.
    bool MoveFreeObject(CZTFreeObj *object, CDRect rect, const CDSize &offset, bool keepBinding,
                        double gridStep);
    /// The selected floating objects and free-form boxes aligned by `mode` (EAlign), one step
    /// "Align floating objects"; false for fewer than two of them, a read-only chart or a mode
    /// outside 1 to 6.
    bool AlignFloatingObjects(int mode);
    /// The elements AlignFloatingObjects would align.
    static std::vector<CZTElement *> AlignCandidates(CZTSelection *selection);
    /// The offset that aligns `rect` by `mode` to the reference values of `all`.
    static CDSize AlignOffset(int mode, const CDRect &rect, const std::vector<CDRect> &all);

private:
    CZTController &m_tool;
};

} // namespace kvx
