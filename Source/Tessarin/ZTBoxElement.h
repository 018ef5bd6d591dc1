#pragma once

// CZTBoxElement: the base of the items a box's content grid draws (labels, fields, pictures,
// sub-boxes): an element of the chart with the rectangle its cell gave it. Each item kind
// answers its own type and draws itself.

#include "Tessarin/ZTElement.h"

namespace kvx {

class CZTBoxElement : public CZTElement
{
public:
    explicit CZTBoxElement(CTessarin *chart = nullptr)
        : CZTElement(chart)
    {}

    CDRect GetDrawRect() override { return m_rect; }
    void SetRect(const CDRect &rect) { m_rect = rect; }

private:
    CDRect m_rect;
};

} // namespace kvx
