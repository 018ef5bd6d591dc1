#pragma once
// CNewZTShapeController: the octagon, rectangle and rounded rectangle tools (19, 20, 21): a
// shape dragged out, or clicked, on the chart page; the tool then returns to the select tool.

#include "ZentrelClient/Controllers/NewShapeController.h"

namespace kvx {

class CNewZTShapeController final : public CNewShapeController
{
public:
    /// `type`: CT_NEW_OCTAGON, CT_NEW_RECTANGLE or CT_NEW_ROUNDED_RECTANGLE.
    explicit CNewZTShapeController(CONTROLLER_TYPE_ENUM type)
        : m_nShapeType(type)
    {}

    CONTROLLER_TYPE_ENUM GetType() const override { return m_nShapeType; }
    int GetDrawingType() const override { return 2; }
    int GetBoxShape() const override;
    QString GetSheetTitle() const override;

private:
    CONTROLLER_TYPE_ENUM m_nShapeType;
};

} // namespace kvx
