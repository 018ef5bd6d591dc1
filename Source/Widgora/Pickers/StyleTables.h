#pragma once
// The value tables behind the style pickers' faces and their stand-in lists: for each value
// of a style attribute the icon id of its picture (PickerPictures) and the text id of its
// name. A value outside a table has neither (-1).

#include <QtCore/QString>

#include <cstdint>
#include <span>

namespace kvx::nmZTUI::Popup {

struct SStyleRow
{
    std::int64_t value; ///< the attribute's value (line widths: the key, half points)
    unsigned icon;
    unsigned string;
};

class CStyleTables
{
public:
    /// The line widths: key k stands for k/144 inch; the last row, "Custom...", for any other.
    static std::span<const SStyleRow> LineWidths();
    /// The line arrows (0 to 6), each with the begin and end arrowhead kinds it writes.
    static std::span<const SStyleRow> LineArrows();
    static void ArrowKinds(std::int64_t arrows, std::int32_t &begin, std::int32_t &end);
    /// The line dash styles in gallery order.
    static std::span<const SStyleRow> LineStyles();
    /// The border styles 0 to 12.
    static std::span<const SStyleRow> BorderStyles();
    /// The shadow styles of shadow gallery `kind` (10 box: 0 to 9; 11 text and 12 line: 0, 1,
    /// 2, 7, 8), "No Shadow" first; none for another kind. No icon: the rows are samples.
    static std::span<const SStyleRow> BoxShadows(int kind);
    /// The gallery kind of a shadow property kind (1 box: 10, 3 line: 12, 5 text: 11); 0 else.
    static int ShadowKind(int propertyKind);
    /// The shadow directions in gallery order (up-left, up-right, down-left, down-right).
    static std::span<const SStyleRow> ShadowDirs();
    /// The path styles of a connecting line (around boxes, under boxes, custom).
    static std::span<const SStyleRow> PathStyles();

    /// The row of `value` in `table`; null when none.
    static const SStyleRow *Find(std::span<const SStyleRow> table, std::int64_t value);
    /// The width row a width in inches matches exactly (k/144 == inches), else the last row.
    static const SStyleRow &WidthRow(double inches);

    /// The description of a path style (empty for a value outside the table).
    static QString PathDescription(std::int64_t path);

    /// The name of text id `string` (empty for -1 or an id without a text).
    static QString Name(unsigned string);
};

} // namespace kvx::nmZTUI::Popup
