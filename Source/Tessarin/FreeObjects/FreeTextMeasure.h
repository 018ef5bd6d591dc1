#pragma once

// CFreeTextMeasure: the sizes a free box's rich text needed within the widths it was offered,
// each kept with what it was measured for (the text, its measuring style and the offered size
// in screen pixels) and answered again only for the same. One layout asks for at most two
// sizes (the box's, and the grown box's when the text did not fit), and every later layout of
// the same box asks for the same ones while nothing changed, so the box keeps two.

#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Gdi/Geometry.h"

#include <QtCore/QString>

#include <array>

namespace kvx {

class CFreeTextMeasure
{
public:
    /// The size in pixels `text` needs in `style` within `available` pixels; false for a text
    /// that cannot be measured (an empty one). Measured once for each distinct question.
    bool Measure(const CTextStyle &style, const QString &text, const zt::platform::Size &available,
                 zt::platform::Size &needed);

private:
    struct CEntry
    {
        QString text;
        CTextStyle style{0};
        zt::platform::Size available;
        zt::platform::Size needed;
        bool measured = false; ///< the measure answered
        bool valid = false;    ///< the entry holds an answer
    };
    std::array<CEntry, 2> m_entries;
    int m_next = 0; ///< the entry the next new answer replaces
};

} // namespace kvx
