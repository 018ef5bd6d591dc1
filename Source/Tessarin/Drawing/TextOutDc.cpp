#include "Tessarin/Drawing/TextOutDc.h"

#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/Matrix.h"
#include "Platform/Canvas/TextMeasurer.h"
#include "Tessarin/Drawing/TextDrawing.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>

#include <cmath>
#include <cstdlib>

namespace kvx {

CTextOutDc::CTextOutDc(zt::gfx::GdiDc &dc, const QString &face, int height, int style)
    : m_dc(dc)
    , m_face(face)
    , m_height(std::abs(height))
    , m_style(style)
{}

double CTextOutDc::Points() const
{
    // The height in logical units, taken as pixels of the measurer's resolution.
    return m_height * 72.0 / CTextDrawing::Measurer().dpiY();
}

zt::platform::Size CTextOutDc::GetTextExtent(const QString &text) const
{
    zt::gfx::TextFormat format;
    format.flags = zt::gfx::TextFormat::MeasureTrailingSpaces | zt::gfx::TextFormat::NoWrap;
    const zt::gfx::FontSpec font{m_face, Points(), m_style};
    const zt::gfx::TextMetrics line =
        CTextDrawing::Measurer().measure(text.isEmpty() ? QStringLiteral("0") : text, font, format);
    const int height = int(std::ceil(line.bounds.height - 1e-6));
    if (text.isEmpty())
        return {0, height};
    return {int(std::ceil(line.bounds.width - 1e-6)), height};
}

int CTextOutDc::GetAscent() const
{
    // A pixel size is the same at every resolution: the height in logical units.
    QFont font(m_face);
    font.setPixelSize(std::max(m_height, 1));
    font.setHintingPreference(QFont::PreferNoHinting);
    return int(std::lround(QFontMetricsF(font).ascent()));
}

int CTextOutDc::SetEscapement(int escapement)
{
    const int old = m_escapement;
    m_escapement = escapement;
    return old;
}

int CTextOutDc::EscapementOfDirection(int direction)
{
    return direction == 1 ? 2700 : direction == 2 ? 900 : 0;
}

std::uint32_t CTextOutDc::SetTextAlign(std::uint32_t align)
{
    const std::uint32_t old = m_align;
    m_align = align;
    return old;
}

std::uint32_t CTextOutDc::SetTextColor(std::uint32_t color)
{
    const std::uint32_t old = m_color;
    m_color = color;
    return old;
}

void CTextOutDc::ExtTextOut(zt::platform::Point at, const zt::platform::Rect *clip,
                            const QString &text)
{
    const zt::platform::Size extent = GetTextExtent(text);
    // How far the text's top-left corner lies before the point, along the text and across it.
    int along = 0;
    int across = 0;
    if ((m_align & TA_CENTER) == TA_CENTER)
        along = extent.cx / 2;
    else if (m_align & TA_RIGHT)
        along = extent.cx;
    if ((m_align & TA_BASELINE) == TA_BASELINE)
        across = GetAscent();
    else if (m_align & TA_BOTTOM)
        across = extent.cy;
    // The text runs along (c, -s) and its glyphs stand down along (s, c), y growing downward.
    const zt::gfx::Matrix turn = zt::gfx::GdiDc::escapementTurn(m_escapement, {0, 0});
    const auto &e = turn.elements();
    const zt::platform::Point topLeft{
        at.x - int(std::lround(along * e[0] + across * e[2])),
        at.y - int(std::lround(along * e[1] + across * e[3]))};
    int level = 0;
    if (clip) {
        level = m_dc.saveDc();
        m_dc.intersectClipRect(*clip);
    }
    m_dc.extTextOut(topLeft, text, m_face, m_height, m_color, m_escapement);
    if (clip)
        m_dc.restoreDc(level);
}

} // namespace kvx
