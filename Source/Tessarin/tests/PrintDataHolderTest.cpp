// The application's printer as an application object lends it: helpers made without a
// printer work on it, a dialog's copy given back replaces it, the application's shut-down
// takes it away, and a machine without printers is searched once.

#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintDataHolder.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterProfile.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::PrintDataHolderTest {

/// An application object as a program makes one.
class TestApplication : public CPrintDataHolder
{
public:
    TestApplication() { InitInstance(); }
    ~TestApplication() { ExitInstance(); }
    TestApplication(const TestApplication &) = delete;
    TestApplication &operator=(const TestApplication &) = delete;
    using CPrintDataHolder::ExitInstance;
};

TEST(PrintDataHolder, TheApplicationLendsItsPrinterAndTakesADialogsCopyBack)
{
    TestApplication application;
    EXPECT_EQ(CPrintDataHolder::Application(), &application);
    auto made = std::make_unique<CFakePrinterDevice>();
    CFakePrinterDevice *printer = made.get();
    application.SetPrintData(std::move(made));
    EXPECT_EQ(application.GetPrintData(), printer);
    EXPECT_TRUE(application.IsPrinterInstalled());
    EXPECT_EQ(CPrintHelper().Device(), printer) << "helpers made without a printer use it";

    // A dialog works on a copy; the application's printer is untouched until it is given.
    std::unique_ptr<IPrinterDevice> copy = CPrintHelper::GetAppPrintCopy();
    ASSERT_TRUE(copy);
    CPageSettings turned;
    turned.m_paperId = 9;
    turned.m_landscape = true;
    ASSERT_TRUE(CPrintHelper(copy.get()).UpdateDevMode(turned));
    EXPECT_FALSE(printer->Profile().m_landscape);
    IPrinterDevice *given = copy.get();
    application.SetPrintData(std::move(copy));
    EXPECT_EQ(application.GetPrintData(), given);
    CPageSettings read;
    ASSERT_TRUE(CPrintHelper().UpdatePageSettings(read, nullptr));
    EXPECT_TRUE(read.m_landscape) << "the copy given back is the application's printer";

    application.SetPrintData(nullptr);
    EXPECT_EQ(application.GetPrintData(), given) << "none leaves the printer alone";

    application.ExitInstance();
    EXPECT_EQ(CPrintHelper::ApplicationDevice(), nullptr) << "its printer went with it";
    EXPECT_EQ(CPrintDataHolder::Application(), nullptr);
}

int printDataHolderSearches = 0;

TEST(PrintDataHolder, WithoutPrintersTheSearchIsMadeOnce)
{
    TestApplication application;
    const CPrintHelper::PrinterFinder previous =
        CPrintHelper::SetPrinterFinder([]() -> std::unique_ptr<IPrinterDevice> {
            ++printDataHolderSearches;
            return nullptr;
        });
    printDataHolderSearches = 0;
    EXPECT_FALSE(application.IsPrinterInstalled());
    EXPECT_EQ(application.GetPrintData(), nullptr);
    EXPECT_FALSE(application.IsPrinterInstalled());
    EXPECT_EQ(printDataHolderSearches, 1) << "a second ask does not search the printers again";
    CPrintHelper::SetPrinterFinder(previous);
}

} // namespace kvx::test::PrintDataHolderTest
