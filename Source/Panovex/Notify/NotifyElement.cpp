#include "Panovex/Notify/NotifyElement.h"

#include "Smorvale/Model/XIFHolder.h"

namespace kvx {

INotifyElement::~INotifyElement()
{
    Detach();
}

void INotifyElement::Attach(XChartApp *app, bool atHead)
{
    if (m_pApp && m_pApp != app)
        Detach();
    m_pApp = app;
    if (app)
        app->RegisterNotify(this, atHead);
}

void INotifyElement::Detach()
{
    XChartApp *app = m_pApp;
    m_pApp = nullptr;
    if (app)
        app->UnregisterNotify(this);
}

} // namespace kvx
