#pragma once

// CPositionConnectors: the reporting-line pieces of a box. Every box holds seven connectors
// (class -38, ids 0 to 6), which the chart library reads when it builds the segments of the
// lines between boxes: a segment without its connector draws nothing. A box that joins its
// chart makes them through the factory, inside the step that attaches it, so undo takes them
// away with the box and redo brings the same ones back. Undo, redo and the replay of tracked
// changes restore them by their own records, and a stored form read into the project brings
// its own: then none are made, and a piece a reader made before the box joined is kept.

namespace kvx {

class CPosition;

class CPositionConnectors
{
public:
    /// How many connectors a box holds (ids 0 to count - 1).
    static constexpr int count = 7;

    /// Makes the connectors `box` lacks, unless the project replays history or reads a
    /// stored form; answers how many were made.
    static int MakeFor(CPosition &box);

    CPositionConnectors() = delete;
};

} // namespace kvx
