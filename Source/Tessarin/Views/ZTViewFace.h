#pragma once

// IZTViewFace: what a drawing or hit-testing pass asks of the chart view it is made for
// (the view window implements it): its zoom and zoom mode, its selection, whether it shows
// the master page only, the conversion of device pixels into chart inches, what the painting
// leaves out around an element edited in place, and the book of pages it shows.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CZTSelection;
class CZTView;
class IZTBookView;

/// What the chart leaves undrawn while an element is edited in place: nothing; the edit
/// rectangle cut out of the page background only; the edit rectangle cut out of all
/// painting (the view paints the edited element on top).
enum ZTEditRenderExclude : int {
    zreNone = 0,
    zrePageBackground = 1,
    zreAllPainting = 2,
};

class IZTViewFace
{
public:
    /// The zoom mode of a view that pans (its overview window follows the view).
    static constexpr int PanZoomMode = 1;

    /// The view itself.
    virtual CZTView *GetZTView() = 0;
    virtual int GetZoomMode() = 0;
    /// The zoom of the view while it pans.
    virtual double GetPanViewZoom() = 0;
    virtual double GetZoomLevel() = 0;
    virtual CZTSelection *GetSelection() = 0;
    virtual bool IsMasterPageMode() = 0;
    /// `cx` by `cy` device pixels of the view in chart inches.
    virtual CDSize DPtoABS(int cx, int cy) = 0;
    /// What the painting leaves out of the in-place edit rectangle; nothing by default.
    virtual ZTEditRenderExclude GetEditExclude() { return zreNone; }
    /// The book of page sources the view shows (page numbers of the page being drawn, of
    /// sub-charts and of book parts); none by default.
    virtual IZTBookView *GetBookView() { return nullptr; }

protected:
    ~IZTViewFace() = default;
};

} // namespace kvx
