#include "Tessarin/Pages/PrintDataHolder.h"

#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterDevice.h"

#include <atomic>

namespace kvx {

namespace {
std::atomic<CPrintDataHolder *> g_printDataApplication{nullptr};
}

CPrintDataHolder::CPrintDataHolder() = default;

CPrintDataHolder::CPrintDataHolder(const CPrintDataHolder &other)
    : IPrintDataHolder(other)
{}

CPrintDataHolder &CPrintDataHolder::operator=(const CPrintDataHolder &other)
{
    (void)other; // each application keeps its own printer
    return *this;
}

CPrintDataHolder::~CPrintDataHolder()
{
    ExitInstance();
}

CPrintDataHolder *CPrintDataHolder::Application()
{
    return g_printDataApplication.load();
}

void CPrintDataHolder::InitInstance()
{
    m_started = true;
    g_printDataApplication.store(this);
    if (m_device)
        CPrintHelper::SetApplicationDevice(m_device.get());
}

void CPrintDataHolder::ExitInstance()
{
    if (!m_started)
        return;
    m_started = false;
    CPrintDataHolder *self = this;
    g_printDataApplication.compare_exchange_strong(self, nullptr);
    // The printer is no longer named before it goes.
    if (m_device && CPrintHelper::ApplicationDevice() == m_device.get())
        CPrintHelper::SetApplicationDevice(nullptr);
    m_device.reset();
}

IPrinterDevice *CPrintDataHolder::GetPrintData()
{
    IsPrinterInstalled();
    return CPrintHelper::ApplicationDevice();
}

void CPrintDataHolder::SetPrintData(std::unique_ptr<IPrinterDevice> device)
{
    if (!device)
        return;
    // The new printer is named before the old one goes, so none names a printer gone.
    std::unique_ptr<IPrinterDevice> old = std::move(m_device);
    m_device = std::move(device);
    if (m_started)
        CPrintHelper::SetApplicationDevice(m_device.get());
}

bool CPrintDataHolder::IsPrinterInstalled()
{
    return CPrintHelper::IsPrinterInstalled();
}

} // namespace kvx
