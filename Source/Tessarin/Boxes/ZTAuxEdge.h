#pragma once

// CZTAuxEdge: the sides of a box an aux line leaves or enters by, as the box's attach points
// and the lines' routing both read them: the outward direction of each side and how far a
// line runs straight out of the box before it turns.

namespace kvx {

class CZTAuxEdge
{
public:
    /// How far a line starts from its box: 0.1 inch.
    static constexpr double stubLength = 0.1;

    /// The direction of a box side: 1 (-1, 0), 2 (0, -1), 3 (1, 0), 4 and 5 (0, 1); any
    /// other side leaves dx and dy unchanged.
    static void Direction(int side, int &dx, int &dy)
    {
        switch (side) {
        case 1: dx = -1, dy = 0; break;
        case 2: dx = 0, dy = -1; break;
        case 3: dx = 1, dy = 0; break;
        case 4:
        case 5: dx = 0, dy = 1; break;
        default: break;
        }
    }
};

} // namespace kvx
