#pragma once

// CZTHostHolder: a holder for a program without the full application (batch tools, the
// viewer, tests, benchmarks): it hands out the chart library's host services (CZTIFHolderFake)
// as its locale information, user information, backing services and notifications, and their
// rich-text builder. Each face is the same object for the holder's life.

#include "Tessarin/Outputs/ZTIFHolderFake.h"

namespace kvx {

class CZTHostHolder final : public XIFHolder
{
public:
    CZTHostHolder()
        : m_services(this)
    {}
    CZTHostHolder(const CZTHostHolder &) = delete;
    CZTHostHolder &operator=(const CZTHostHolder &) = delete;

    CZTIFHolderFake &Services() { return m_services; }

    XLocaleInfo *getLocaleInfo() override { return &m_services; }
    XRichText *getRichText() override { return m_services.GetRichText(); }
    XBacking *getBacking() override { return &m_services; }
    XNotify *getNotify() override { return &m_services; }
    XChartApp *getApp() override { return nullptr; }
    XUserInfo *getUserInfo() override { return &m_services; }

private:
    CZTIFHolderFake m_services;
};

} // namespace kvx
