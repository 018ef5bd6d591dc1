#pragma once
// CSelection: a chart view's selection as the engine's selection copy reads it (XCopySelection,
// XSelection): the sub-chart the view shows, an iterator over the selected model objects and,
// for each drawing, the binding and the rectangle it gets in the copy. With `recalc` every
// drawing is reported unbound and its rectangle restated from its binding to where a drawing
// bound to the page's top left stands, so that the copy shows it where the view showed it.
// The adapter lives on its user's stack: AddRef and Release answer -1 and count nothing.

#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/Model/AutoObj.h"
#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {

class CDrawing;
class CZTView;
class XChSubChart;
class XIterator;

class CSelection : public XSelection, public CAutoObj
{
public:
    /// A drawing's binding as the drawing style holds it (0: none).
    using EDrawingBinding = std::int32_t;

    /// Without an iterator, the view's own selection is iterated.
    CSelection(CZTView *view, XIterator *iterator, bool recalc);
    CSelection(const CSelection &other);
    CSelection &operator=(const CSelection &other);
    virtual ~CSelection();

    XChSubChart *getSubChart();
    XIterator &getIterator() { return *m_pIterator; }
    XIterator *GetIteratorPtr() const { return m_pIterator; }
    /// The binding the drawing gets in the copy: none when there is no drawing, with `force`
    /// or while restating; else its horizontal binding OR its vertical one.
    long recalcBind(CDrawing *drawing, bool force);
    /// The rectangle the drawing gets in the copy: its stored one, or restated (`force`, or
    /// the adapter's restating) by its element's offset less a page-bound one.
    CDRect recalcRect(CDrawing *drawing, bool force);
    bool notifyIgnore(XObj *object);
    /// No binding: 0.
    EDrawingBinding GetHorBinding() const { return 0; }
    EDrawingBinding GetVertBinding() const { return 0; }

    // XSelection
    XChSubChart *GetSubChart() override { return getSubChart(); }
    XObj *GetItems() override { return m_pIterator; }
    int GetDrawingFlags(XObj *drawing, bool boxDropped) override;
    void GetDrawingRect(double rect[4], XObj *drawing, bool boxDropped) override;
    bool AcceptOutside(XObj *object) override { return notifyIgnore(object); }

private:
    CZTView *m_pView;
    XIterator *m_pIterator;
    bool m_bRecalc;
};

} // namespace kvx
