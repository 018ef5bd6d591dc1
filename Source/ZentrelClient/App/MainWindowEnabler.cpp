#include "ZentrelClient/App/MainWindowEnabler.h"

#include <QtWidgets/QWidget>

namespace kvx {

void CMainWindowEnabler::Enable(bool enable, QWidget *window)
{
    if (!enable) {
        if (m_nCount++ == 0 && window) {
            window->setEnabled(false);
            ++m_nPeriods;
        }
        return;
    }
    // An enable without a disable before it would leave the count below zero and the next
    // disable without effect.
    if (m_nCount == 0)
        return;
    if (--m_nCount == 0 && window)
        window->setEnabled(true);
}

} // namespace kvx
