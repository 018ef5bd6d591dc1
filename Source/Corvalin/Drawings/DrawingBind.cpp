#include "Corvalin/Position/DrawingBind.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Smorvale/Model/ListIterator.h"

#include <algorithm>

namespace kvx {

CDrawingBind::~CDrawingBind() = default;

const std::vector<CDrawing *> &CDrawingBind::BoundDrawings() const
{
    // An empty list that is never written, answered while the carrier has bound nothing.
    static const std::vector<CDrawing *> drawingBindNone;
    return m_bound ? *m_bound : drawingBindNone;
}

CDrawing *CDrawingBind::FirstBoundOfType(int type) const
{
    const std::vector<CDrawing *> &bound = BoundDrawings();
    auto found = std::find_if(bound.begin(), bound.end(),
                              [type](CDrawing *drawing) { return drawing->Type() == type; });
    return found == bound.end() ? nullptr : *found;
}

void CDrawingBind::GiveBoundDrawings(XObj *owner, XPtr<XIterator> *out) const
{
    if (out)
        out->Assign(new CListIterator<CDrawing>(owner, BoundDrawings()));
}

void CDrawingBind::DeleteBoundDrawings(CDataUnknown *owner)
{
    auto *factory = owner ? owner->GetDataFactory() : nullptr;
    while (HasBoundDrawings()) {
        XPtr<CDrawing> first(m_bound->front());
        if (factory)
            factory->DeleteObject(first.Get());
        else
            CDataUnknown::Delete(first.Get());
        RemoveBoundDrawing(first.Get()); // a deletion that did not unbind must not loop
    }
}

void CDrawingBind::AddBoundDrawing(CDrawing *drawing)
{
    if (!drawing)
        return;
    if (!m_bound)
        m_bound = std::make_unique<std::vector<CDrawing *>>();
    if (std::find(m_bound->begin(), m_bound->end(), drawing) == m_bound->end())
        m_bound->push_back(drawing);
}

bool CDrawingBind::RemoveBoundDrawing(CDrawing *drawing)
{
    if (!m_bound)
        return false;
    auto found = std::find(m_bound->begin(), m_bound->end(), drawing);
    if (found == m_bound->end())
        return false;
    m_bound->erase(found);
    return true;
}

} // namespace kvx
