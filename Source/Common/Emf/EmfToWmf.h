#pragma once
// EmfToWmf turns an enhanced metafile that EmfReader accepted into an old-format metafile
// behind a placeable header (WmfWriter), as the records our EmfWriter writes ask: the world
// transform is applied to every point, paths become polygons and polylines (curves and
// ellipses flattened, dashes of geometric pens drawn as their dashes), clip paths clip by
// their bounding rectangle (pictures under a clip of another shape are masked to it), text
// goes out in the 8-bit code page of its character set with its advances, and bitmaps as
// STRETCHDIB. The picture keeps the header's bounds at their size in inches; its logical
// units are as fine as 16-bit coordinates allow, at most 1440 to the inch.
//
// A comment "Text Charset=<n>" gives the text drawn next the character set n: its font is
// made (or chosen again) with that set, and the text is encoded in the set's code page.

#include "Common/Emf/EmfRecord.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringView>

#include <cstdint>
#include <functional>

namespace zt::emf {

struct EmfReadResult;

class EmfToWmf
{
public:
    /// UTF-16 text into the 8-bit code page of a GDI character set; characters the code page
    /// cannot hold become "?".
    using TextEncoder = std::function<QByteArray(QStringView text, uint8_t charSet)>;

    /// The finest logical units: 1440 to the inch.
    static constexpr int kMaxUnitsPerInch = 1440;

    /// The old-format metafile of `metafile`; empty when the header's bounds hold no pixel.
    /// Without an encoder, text is written by defaultEncode. With `maxBytes` of 0 or more, the
    /// conversion stops as soon as the file would be larger than that and gives nothing.
    static QByteArray convert(const EmfReadResult &metafile, const TextEncoder &encoder = {},
                              qsizetype maxBytes = -1);
    /// Reads the bytes first; empty when the reader refuses them.
    static QByteArray convert(QByteArrayView emfBytes, const TextEncoder &encoder = {});

    /// Latin-1 for the ANSI and default sets, the low byte of the private-use symbols for the
    /// symbol set, ASCII for every other set; "?" for what they cannot hold.
    static QByteArray defaultEncode(QStringView text, uint8_t charSet);
    /// Logical units per inch for a picture `maxInches` on its longer side.
    static int unitsPerInchFor(double maxInches);
};

} // namespace zt::emf
