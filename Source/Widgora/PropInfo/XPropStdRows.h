#pragma once
// CXPropStdRows: the standard rows of the property catalogue: the fourteen categories, in the
// order the sheets show them (text, text shadow, box, box shadow, line, line shadow, picture
// shadow, picture, image, spacing, position layout, box layout, aux line, line label), each
// with a new property of its kind and one attribute row per member group it edits. The box,
// shadow, line and text categories have their rows in the order the ribbon's and the
// galleries' editing interfaces find them (box: shape, background, border style, border
// colour, border line; line: style, colour, width, arrows; shadow: style, direction, colour,
// highlight, the two offsets; text: the CXPCText rows); the fill, colour, width, arrow,
// offset and text rows are typed rows with their conversions; every other kind has one row
// per member of its style.

#include <QtCore/QString>

#include "Smorvale/Model/XProperty.h"

namespace kvx {

class CXPropInfo;

class CXPropStdRows
{
public:
    /// The kinds of the standard categories, in row order.
    static constexpr EXProperty kKinds[] = {
        xpTextStyle,   xpTextShadow,    xpBoxStyle,       xpBoxShadow,   xpLineStyle,
        xpLineShadow,  xpPictureShadow, xpPictureStyle,   xpImageStyle,  xpSpacingStyle,
        xpPosLayout,   xpL6PosStyle,    xpAuxLineStyle,   xpLineLabelStyle,
    };
    /// The text colour's row, counted from the text category's first attribute.
    static constexpr int kTextColorPosition = 4;

    /// Adds the standard categories and their attributes to `info` (passive); a kind whose
    /// property cannot be made is left out.
    static void Build(CXPropInfo &info);
    /// The name of a standard category's kind ("box", "text", ...); the kind's number for
    /// another kind.
    static QString KindName(EXProperty kind);
};

} // namespace kvx
