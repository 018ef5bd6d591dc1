#pragma once

// The box-style drawing tests' styles and logs: a box style and a shadow style in known
// colours, both render layers drawn as a chart draws them, and a log's drawing lines told
// apart by the colour they paint in.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace kvx::test::BoxStyleDrawSupport {

using namespace zt::gfx;

constexpr std::uint32_t kFill = 0x00C0FF;   // drawn #ffffc000
constexpr std::uint32_t kBorder = 0x800000; // drawn #ff000080
constexpr std::uint32_t kShadow = 0x404040; // drawn #ff404040
constexpr std::uint32_t kLight = 0xE0E0E0;  // drawn #ffe0e0e0

inline CBoxStyle boxOf(std::int32_t border, std::int32_t fillType = bkSimple,
                       std::int32_t pattern = lsSolid)
{
    CBoxStyle box(CBoxStyle::AllMembers);
    box.m_shape = bsRectangle;
    box.m_background.m_type = fillType;
    box.m_background.m_color = kFill;
    box.m_background.m_flags = 64; // spans the drawn rectangle
    box.m_borderStyle = border;
    box.m_borderColor = kBorder;
    box.m_borderPattern = pattern;
    return box;
}

inline CShadowStyle shadowOf(std::int32_t kind, std::int32_t direction = sdAsStored,
                             double offset = 0.05)
{
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_style = kind;
    shadow.m_offsetX = shadow.m_offsetY = offset;
    shadow.m_direction = direction;
    shadow.m_color = kShadow;
    shadow.m_highlight = kLight;
    return shadow;
}

/// The shadow layer's pass, then the boxes' pass, as the chart's render draws them.
inline void drawBothLayers(Canvas &canvas, CZTBoxStyle &style, const CDRect &rect,
                           bool keepTransparent = true, CViewInfo view = CViewInfo())
{
    view.SetRenderLayer(zrlShadows);
    style.Draw(canvas, &view, rect, keepTransparent);
    view.SetRenderLayer(zrlBoxes);
    style.Draw(canvas, &view, rect, keepTransparent);
}

/// The drawing operations of a log (no state, save or restore lines).
inline QStringList drawsOf(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const QString &line : canvas.log())
        if (!line.startsWith(QLatin1String("state")) && !line.startsWith(QLatin1String("save")) &&
            !line.startsWith(QLatin1String("restore")))
            out << line;
    return out;
}

/// Classifies one drawing line of a box's log by the colour it paints in.
inline char layerOf(const QString &line)
{
    if (line.contains(QLatin1String("#ffffc000")) || line.contains(QLatin1String("#ffffffff")))
        return 'F'; // fill
    if (line.contains(QLatin1String("#ff000080")))
        return 'B'; // border
    if (line.contains(QLatin1String("#ff404040")) || line.contains(QLatin1String("#ffe0e0e0")))
        return 'S'; // shadow
    return '?';
}

} // namespace kvx::test::BoxStyleDrawSupport
