#pragma once

// CLabelMeasure: the measured size of a line label's text, kept with what it was measured for
// (the rich text, its style and the screen resolution) and answered again only for the same.
// The chart keeps one per connector-label drawing across the making of new labels, so a chart
// made again from the model does not measure unchanged texts again.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Gdi/Geometry.h"

#include <QtCore/QString>

namespace kvx {

class CLabelMeasure
{
public:
    /// The size kept for `text` in `style` at `dpi`; false when it was measured for others.
    bool Find(const QString &text, const CTextStyle &style, const zt::platform::Size &dpi,
              CDSize &size) const;
    void Note(const QString &text, const CTextStyle &style, const zt::platform::Size &dpi,
              const CDSize &size);

private:
    QString m_text;
    CTextStyle m_style{0};
    zt::platform::Size m_dpi{0, 0};
    CDSize m_size;
    bool m_valid = false;
};

} // namespace kvx
