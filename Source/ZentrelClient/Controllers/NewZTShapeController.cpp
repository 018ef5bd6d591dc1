#include "ZentrelClient/Controllers/NewZTShapeController.h"

#include "ZentrelClient/Texts/CreationToolTexts.h"

namespace kvx {

int CNewZTShapeController::GetBoxShape() const
{
    switch (m_nShapeType) {
    case CT_NEW_OCTAGON:
        return 3;
    case CT_NEW_ROUNDED_RECTANGLE:
        return 2;
    default:
        return 1;
    }
}

QString CNewZTShapeController::GetSheetTitle() const
{
    switch (m_nShapeType) {
    case CT_NEW_OCTAGON:
        return creationString(nmCreationText::kNewOctagonTitle);
    case CT_NEW_ROUNDED_RECTANGLE:
        return creationString(nmCreationText::kNewRoundedRectangleTitle);
    default:
        return creationString(nmCreationText::kNewRectangleTitle);
    }
}

} // namespace kvx
