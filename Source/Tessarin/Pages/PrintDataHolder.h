#pragma once
// How an application lends its printer to the libraries. Every program's application object
// is a CPrintDataHolder: it owns the application's printer (the one the print-setup layer's
// helpers work on, CPrintHelper::SetApplicationDevice), takes a new one from a dialog that
// worked on a copy, and answers whether there is one, searching the system's printers once a
// process when it has none.

#include <memory>

namespace kvx {

class IPrinterDevice;

class IPrintDataHolder
{
public:
    /// The application's printer, after making sure of one (none when there is none); the
    /// application keeps it.
    virtual IPrinterDevice *GetPrintData() = 0;
    /// Gives the application a new printer, which it owns from now on; the printer it had
    /// goes. None leaves the printer alone.
    virtual void SetPrintData(std::unique_ptr<IPrinterDevice> device) = 0;
    /// Whether the application has a printer (searched once a process when it has none).
    virtual bool IsPrinterInstalled() = 0;

protected:
    ~IPrintDataHolder() = default;
};

class CPrintDataHolder : public IPrintDataHolder
{
public:
    IPrinterDevice *GetPrintData() override;
    void SetPrintData(std::unique_ptr<IPrinterDevice> device) override;
    bool IsPrinterInstalled() override;

    /// The application that lends its printer now (InitInstance to ExitInstance); none
    /// before.
    static CPrintDataHolder *Application();

protected:
    CPrintDataHolder();
    /// A copy is an application of its own: it lends no printer until its InitInstance.
    CPrintDataHolder(const CPrintDataHolder &other);
    CPrintDataHolder &operator=(const CPrintDataHolder &other);
    ~CPrintDataHolder();

    /// The application's start-up: it becomes the one that lends its printer.
    void InitInstance();
    /// The application's shut-down: its printer is no longer named and goes.
    void ExitInstance();

private:
    std::unique_ptr<IPrinterDevice> m_device;
    bool m_started = false;
};

} // namespace kvx
