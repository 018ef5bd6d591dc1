#pragma once

// The label byte code of the older chart files: what a box shows, as lines of field
// references with widths, marks and row rules, and lines of the areas above and below the box.
// ParseLabelLayout turns it into lines of items with their columns; the label-layout group
// builds a version 5 box layout from them.

#include <cstdint>
#include <vector>

namespace kvx {
class XProject;
}

namespace ZTX {

struct CLabelItem
{
    int fieldIndex = -1; ///< a field definition's legacy number; -1 for none
    int width = 0;       ///< percent; 0 when not given
    int firstMark = 0;   ///< 0 or 3
    int secondMark = 0;  ///< 0 when not given, 1, 2 or 3
    int column = 0;
};

struct CLabelLine
{
    enum : int {
        fAbove = 0x1,  ///< a line of the area above the box
        fBelow = 0x2,  ///< a line of the area below the box
        fWidths = 0x8, ///< the items' widths were given
    };
    std::vector<CLabelItem> items;
    int flags = 0;
    int rowRule = 0; ///< 0, 1 or 2

    /// A line of neither area: one of the box's own rows.
    bool IsInside() const { return !(flags & (fAbove | fBelow)); }
};

/// The lines of `count` bytes of label byte code. A field index names an item only when
/// `project` has a field definition of that id (null: none does). The byte code never fails:
/// an unknown opcode ends it, an opcode whose operand is missing is passed over.
std::vector<CLabelLine> ParseLabelLayout(int count, const unsigned char *bytes,
                                         kvx::XProject *project);

/// The columns the inside lines use: the largest column of a line's last item + 1; 0 without
/// inside lines.
int LabelColumnCount(const std::vector<CLabelLine> &lines);

} // namespace ZTX
