#pragma once
// nsFind::Utils::TabSwitcherByModeHandler: the find window's tab strip follows the find mode:
// the first tab whose data is the mode is selected (Advanced Find, 4, selects the Find tab,
// 1), unless it is the current one; the selection it makes tells nobody (only the user's
// choice of a tab sets the mode). At its creation it selects the current mode's tab. Once the
// tab strip is gone it does nothing.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/FindEnums.h"

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QTabBar>

namespace nsFind::Utils {

class TabSwitcherByModeHandler final : public BaseDelegate<EFindMode>
{
public:
    TabSwitcherByModeHandler(nsProp::Property<EFindMode> *property, QTabBar *tabs)
        : BaseDelegate<EFindMode>(property)
        , m_tabs(tabs)
    {
        if (nsProp::Property<EFindMode> *watched = GetProperty())
            OnChanging(watched->Value(), watched->Value());
    }

    bool OnChanging(const EFindMode &, const EFindMode &newValue) override
    {
        if (!m_tabs)
            return true;
        const int target = newValue == 4 ? 1 : newValue;
        for (int index = 0; index < m_tabs->count(); ++index)
            if (m_tabs->tabData(index).toInt() == target) {
                if (m_tabs->currentIndex() != index) {
                    const QSignalBlocker quiet(m_tabs.data());
                    m_tabs->setCurrentIndex(index);
                }
                break;
            }
        return true;
    }

private:
    QPointer<QTabBar> m_tabs;
};

} // namespace nsFind::Utils
