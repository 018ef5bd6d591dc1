#pragma once
// nsFind::Utils::WindowRenameByPropHandler: a window's caption (a top-level window's title, a
// control's text) follows a text property, set only when it differs. At its creation it sets
// the current text. Once the window is gone it does nothing.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ControlText.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace nsFind::Utils {

class WindowRenameByPropHandler final : public BaseDelegate<QString>
{
public:
    WindowRenameByPropHandler(nsProp::Property<QString> *property, QWidget *window)
        : BaseDelegate<QString>(property)
        , m_window(window)
    {
        if (nsProp::Property<QString> *watched = GetProperty())
            OnChanging(watched->Value(), watched->Value());
    }

    bool OnChanging(const QString &, const QString &newValue) override
    {
        if (m_window)
            SetControlText(m_window, newValue);
        return true;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace nsFind::Utils
