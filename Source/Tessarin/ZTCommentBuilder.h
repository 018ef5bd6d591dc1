#pragma once

// CZTCommentBuilder: makes the comment elements of a chart from its model: one CZTComment for
// every comment drawing of the chart that is bound to a position and has no element yet,
// appended to the chart's free-object list (which owns it). The layout lays them out with the
// other free objects; a comment whose position shows no box stays in the list undrawn.

namespace kvx {

class CTessarin;

class CZTCommentBuilder
{
public:
    /// Answers the number of comment elements made; 0 without a chart model.
    static int Build(CTessarin &chart);
};

} // namespace kvx
