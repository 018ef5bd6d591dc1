#include "Panovex/Lists/EditTreeTracker.h"

#include <QtWidgets/QRubberBand>

namespace kvx {

CEditTreeTracker::CEditTreeTracker() = default;

CEditTreeTracker::~CEditTreeTracker() = default;

void CEditTreeTracker::Begin(CEditTreeCtrlEx &tree, QWidget &viewport, QPoint origin)
{
    m_tree = &tree;
    m_origin = origin;
    m_band = QRect();
    m_rubber = std::make_unique<QRubberBand>(QRubberBand::Rectangle, &viewport);
}

QRect CEditTreeTracker::Move(QPoint point)
{
    m_band = QRect(m_origin, point).normalized();
    if (m_rubber) {
        m_rubber->setGeometry(m_band);
        m_rubber->show();
    }
    return m_band;
}

QRect CEditTreeTracker::End()
{
    const QRect band = m_band.width() > 1 && m_band.height() > 1 ? m_band : QRect();
    m_rubber.reset();
    m_tree = nullptr;
    m_band = QRect();
    return band;
}

} // namespace kvx
