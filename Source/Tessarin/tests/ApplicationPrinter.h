#pragma once
// A printer made the application's for the length of a test, the one before given back after.

#include "Tessarin/Pages/PrintHelper.h"

namespace kvx::test {

class ApplicationPrinter
{
public:
    explicit ApplicationPrinter(IPrinterDevice *device)
        : m_previous(CPrintHelper::SetApplicationDevice(device))
    {}
    ~ApplicationPrinter() { CPrintHelper::SetApplicationDevice(m_previous); }
    ApplicationPrinter(const ApplicationPrinter &) = delete;
    ApplicationPrinter &operator=(const ApplicationPrinter &) = delete;

private:
    IPrinterDevice *m_previous;
};

} // namespace kvx::test
