#pragma once
// CViewSelectedBoxes: the boxes selected in a chart window that stand for positions: every
// selected box with a position, the rows of a multi-record box left out (a row is no box a
// look or a template is given to). The branch styles, the templates applied to the selection
// and the Templates panel's states read the selection through it.

#include <vector>

namespace kvx {

class CZentrelView;
class CZTGroupBox;

class CViewSelectedBoxes
{
public:
    /// The selected position boxes of `view`, in the selection's order.
    static std::vector<CZTGroupBox *> Of(CZentrelView &view);
    /// Whether `view` has one selected.
    static bool Any(CZentrelView &view);
};

} // namespace kvx
