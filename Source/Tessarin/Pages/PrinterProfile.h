#pragma once
// What a printer tells about the page it prints on now. Lengths are inches, in the page's
// orientation.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

struct CPrinterProfile
{
    CDSize m_paperSize;              ///< the whole sheet, width and height as it is printed
    short m_paperId = 0;             ///< the paper code; 0 for a custom size
    CDRect m_minMargins;             ///< the unprintable border: left, top, right, bottom widths
    zt::platform::Size m_resolution; ///< dots per inch, across and down
    bool m_landscape = false;
};

} // namespace kvx
