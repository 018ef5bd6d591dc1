#include "ZentrelClient/Controllers/SecondSelController.h"

#include <QtWidgets/QApplication>

namespace kvx {

CSecondSelController::CSecondSelController() = default;

CSecondSelController::~CSecondSelController() = default;

bool CSecondSelController::StartDrag(QPoint)
{
    return false;
}

void CSecondSelController::ArmDrag(QPoint point)
{
    m_bDragArmed = true;
    m_pressPoint = point;
}

bool CSecondSelController::OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point)
{
    m_bDragArmed = false;
    return CSelController::OnLButtonUp(modifiers, point);
}

bool CSecondSelController::OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (m_bDragArmed && (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        // Disarmed first: the drag's own loop may send moves of its own.
        m_bDragArmed = false;
        const QPoint from = m_pressPoint;
        if (StartDrag(from))
            return true;
    }
    return CSelController::OnMouseMove(modifiers, point);
}

} // namespace kvx
