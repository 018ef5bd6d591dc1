#pragma once
// CEdgeController: the part of a tool that lights up the edges of one box of the chart (its
// attach points for auxiliary lines) while the pointer is over it. It remembers the position
// whose box is lit (or, while a line is dragged, the box the line starts from): lighting up
// another box puts the first one out; clearing puts every light out. The box is found again
// by its position, so a chart laid out anew in between does no harm.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CZTGroupBox;
class CZTView;
class XChPosition;

class CEdgeController
{
public:
    /// Lights up `box`'s edges unless its position is the remembered one; that position is
    /// remembered from then on.
    void HighlightEdge(CZTGroupBox *box, CZTView *view);
    /// Puts the light out and forgets the position.
    void ClearEdge(CZTView *view);
    /// Remembers `position` (the start of a line); the light of another box goes out.
    void RememberPosition(XChPosition *position, CZTView *view);
    XChPosition *RememberedPosition() const { return m_position.Get(); }
    /// The box lit now; none.
    CZTGroupBox *HighlightedBox(CZTView *view) const;

private:
    XPtr<XChPosition> m_position;
    bool m_lit = false;
};

} // namespace kvx
