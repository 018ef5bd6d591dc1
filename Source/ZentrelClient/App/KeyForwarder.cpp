#include "ZentrelClient/App/KeyForwarder.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kvx {

bool CKeyForwarder::ForwardKeyDown(int key, int repeat, Qt::KeyboardModifiers modifiers)
{
    QWidget *view = m_activeView ? m_activeView() : nullptr;
    if (!view || key == 0)
        return false;
    const int count = std::clamp(repeat, 1, 0xFFFF);
    QCoreApplication::postEvent(
        view, new QKeyEvent(QEvent::KeyPress, key, modifiers, QString(), count > 1, quint16(count)));
    return false;
}

} // namespace kvx
