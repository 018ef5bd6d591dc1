#pragma once

// CZTBoxShadow: the shadow of one box outline, made for one drawing from the box's look (its
// outline and border style), its shadow style and its rectangle, drawn once and dropped.
// Kinds: 1 drop, 2 extruded, 3 narrowing, 4 widening, 5 and 6 an embossed frame on the border
// line (a ridge and a groove), 7 and 8 raised and sunken rims, 9 an outline, 10 a gradient
// glow; 0 and any other value draw nothing.
//
// Units follow the canvas: inches on an inch page unit, device pixels on pixel and display
// units. The view may be null (a tooltip's shadow): then nothing is dimmed.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/CanvasTypes.h"

#include <cstdint>

namespace zt::gfx {
class Canvas;
class GdiDc;
} // namespace zt::gfx

namespace kvx {

class CBoxStyle;
class CShadowStyle;
class CViewInfo;

class CZTBoxShadow
{
public:
    /// The highest kind with a painter.
    static constexpr int lastKind = 10;

    /// An empty drop shadow: no exclusion, black colours, empty rectangles.
    CZTBoxShadow();
    /// Prepares the shadow of `box` framed on `rect`. `excludeBox` and `exclude` cut the
    /// box's own area out of the shadow, so that it never shows through a see-through box.
    CZTBoxShadow(const zt::gfx::Canvas &canvas, const CViewInfo *view, const CBoxStyle &box,
                 const CShadowStyle &shadow, const CDRect &rect, bool excludeBox, bool exclude);
    virtual ~CZTBoxShadow();
    CZTBoxShadow(const CZTBoxShadow &) = default;
    CZTBoxShadow &operator=(const CZTBoxShadow &) = default;

    /// Paints the kind; the canvas's state is as it was afterwards.
    void Draw(zt::gfx::Canvas &canvas, const CViewInfo *view);
    /// The same on the context's canvas.
    void Draw(zt::gfx::GdiDc &dc, const CViewInfo *view);

    int GetKind() const { return m_kind; }
    const CDRect &GetBoxRect() const { return m_boxRect; }
    const CDRect &GetShadowRect() const { return m_shadowRect; }
    const CDSize &GetOffset() const { return m_offset; }
    zt::gfx::Color GetFirstColor() const { return m_firstColor; }
    zt::gfx::Color GetSecondColor() const { return m_secondColor; }
    bool IsExcludeBox() const { return m_excludeBox; }

protected:
    void Draw1(zt::gfx::Canvas &canvas);
    void Draw2(zt::gfx::Canvas &canvas);
    void Draw3(zt::gfx::Canvas &canvas, const CViewInfo *view);
    void Draw4(zt::gfx::Canvas &canvas, const CViewInfo *view);
    void Draw5(zt::gfx::Canvas &canvas);
    void Draw7(zt::gfx::Canvas &canvas);
    void Draw9(zt::gfx::Canvas &canvas);
    void DrawOWMShadow(zt::gfx::Canvas &canvas);

private:
    /// Saves the state and takes the box out of the clip when either exclusion is asked for
    /// (or `always`); answers the token to restore.
    int beginExcluded(zt::gfx::Canvas &canvas, bool always = false) const;
    /// The outline of the shape on `rect` in the canvas's page unit.
    zt::gfx::CanvasPath shapePath(const zt::gfx::Canvas &canvas, const CDRect &rect) const;

    bool m_excludeBox = false;
    bool m_exclude = false;
    zt::gfx::Color m_firstColor;
    zt::gfx::Color m_secondColor;
    CDRect m_boxRect;
    CDRect m_shadowRect;
    CDSize m_offset;
    std::int32_t m_shape = 1;
    int m_kind = 1;
    zt::gfx::CanvasPath m_boxPath;
};

} // namespace kvx
