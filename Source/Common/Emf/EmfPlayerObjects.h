#pragma once
// The graphic objects of a metafile as the player holds them: pens, brushes and fonts made
// from their create records (or the stock objects), in Qt terms. Widths and heights are in
// logical units; the painter's transform scales them.

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>

#include <cstdint>

namespace zt::emf {

struct EmfRecord;

struct EmfPlayerObject
{
    enum class Kind : int {
        None = 0,
        Pen,
        Brush,
        Font,
        Other, ///< a palette or a pattern brush: selectable, not drawn with
    };
    Kind kind = Kind::None;
    QPen pen;
    QBrush brush;
    bool hatched = false; ///< a hatch: its gaps show the background colour when opaque
    QFont font;
    int escapement = 0; ///< tenths of a degree, counter-clockwise
};

class EmfPlayerObjects
{
public:
    /// COLORREF 0x00BBGGRR.
    static QColor color(uint32_t colorRef);
    /// The object a create record makes (its index is the record's first member); Kind::None
    /// when the record makes none.
    static EmfPlayerObject make(const EmfRecord &record);
    /// A stock object by its number (without the high bit); Kind::None for an unknown one.
    static EmfPlayerObject stock(uint32_t number);
};

} // namespace zt::emf
