#include "Panovex/Find/ControlText.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace nsFind::Utils {

QString ControlText(const QWidget *window)
{
    if (!window)
        return {};
    if (window->isWindow())
        return window->windowTitle();
    return window->property("text").toString();
}

bool SetControlText(QWidget *window, const QString &text)
{
    if (!window)
        return false;
    const QString shown = ControlText(window);
    if (shown.size() == text.size() && shown == text)
        return false;
    if (window->isWindow())
        window->setWindowTitle(text);
    else
        window->setProperty("text", text);
    return true;
}

} // namespace nsFind::Utils
