#include "Corvalin/Position/DrawingBind.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Smorvale/Model/ListIterator.h"

#include <algorithm>

namespace kvx {

CDrawingBind::~CDrawingBind() = default;

CDrawing *CDrawingBind::FirstBoundOfType(int type) const
{
    auto found = std::find_if(m_bound.begin(), m_bound.end(),
                              [type](CDrawing *drawing) { return drawing->Type() == type; });
    return found == m_bound.end() ? nullptr : *found;
}

void CDrawingBind::GiveBoundDrawings(XObj *owner, XPtr<XIterator> *out) const
{
    if (out)
        out->Assign(new CListIterator<CDrawing>(owner, m_bound));
}

void CDrawingBind::DeleteBoundDrawings(CDataUnknown *owner)
{
    auto *factory = owner ? owner->GetDataFactory() : nullptr;
    while (!m_bound.empty()) {
        XPtr<CDrawing> first(m_bound.front());
        if (factory)
            factory->DeleteObject(first.Get());
        else
            CDataUnknown::Delete(first.Get());
        RemoveBoundDrawing(first.Get()); // a deletion that did not unbind must not loop
    }
}

void CDrawingBind::AddBoundDrawing(CDrawing *drawing)
{
    if (drawing && std::find(m_bound.begin(), m_bound.end(), drawing) == m_bound.end())
        m_bound.push_back(drawing);
}

bool CDrawingBind::RemoveBoundDrawing(CDrawing *drawing)
{
    auto found = std::find(m_bound.begin(), m_bound.end(), drawing);
    if (found == m_bound.end())
        return false;
    m_bound.erase(found);
    return true;
}

} // namespace kvx
