#pragma once

// CDrawingBind: the list of the drawings bound to the object that carries it (a box, a
// sub-chart, an auxiliary line, another drawing, a chart's page binding), first bound first.
//
// The list does not count its drawings: a bound drawing holds a reference on the object it is
// bound to and takes itself out of the list when it is unbound or destroyed, so neither side
// can outlive the other's pointer and no reference cycle keeps the two alive.
//
// Few carriers have a drawing bound, and boxes are the most numerous objects of a project, so
// the list is a block of its own made with the first drawing bound (a pointer until then). It
// stays until its carrier goes, so an iterator over it never outlives the list.
//
// It lives with the lowest of its carriers, the box; the drawings implement it (Drawings/).

#include "Smorvale/Model/XPtr.h"

#include <memory>
#include <vector>

namespace kvx {

class CDataUnknown;
class CDrawing;
class XIterator;

class CDrawingBind
{
public:
    /// The bound drawings, first bound first.
    const std::vector<CDrawing *> &BoundDrawings() const;
    bool HasBoundDrawings() const { return m_bound && !m_bound->empty(); }
    /// The first bound drawing of that drawing type; null when there is none.
    CDrawing *FirstBoundOfType(int type) const;
    /// An iterator over the bound drawings that keeps `owner` (the carrying object) alive.
    void GiveBoundDrawings(XObj *owner, XPtr<XIterator> *out) const;

    /// Deletes every bound drawing through the factory of `owner` (the carrying object), first
    /// bound first, until none is left; each deletion is an undo item.
    void DeleteBoundDrawings(CDataUnknown *owner);

    /// For the drawings themselves: appends `drawing` unless it is listed already.
    void AddBoundDrawing(CDrawing *drawing);
    /// Takes `drawing` out of the list; false when it was not listed.
    bool RemoveBoundDrawing(CDrawing *drawing);

protected:
    CDrawingBind() = default;
    ~CDrawingBind();
    CDrawingBind(const CDrawingBind &) = delete;
    CDrawingBind &operator=(const CDrawingBind &) = delete;

private:
    /// Null until the first drawing is bound.
    std::unique_ptr<std::vector<CDrawing *>> m_bound;
};

} // namespace kvx
