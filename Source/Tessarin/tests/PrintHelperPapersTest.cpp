// The print-setup layer's lists and copies: the printer's papers by name and code (names kept
// within their room), the printable size of the page it prints on, the copies of a printer
// that the page setup and print dialogs work on, and the printer's properties dialog shown on
// such a copy.

#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PaperSizes.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterProfile.h"
#include "Tessarin/Pages/QtPrinterDevice.h"
#include "Tessarin/tests/ApplicationPrinter.h"

#include <QPageSize>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::PrintHelperPapersTest {

constexpr double kEps = 1e-9;

/// A printer that prints but does not say which papers it offers, nor can be copied.
class PlainPrinter final : public IPrinterDevice
{
public:
    bool ReadProfile(CPrinterProfile &) const override { return false; }
    bool WriteSetup(bool, short, int, int) override { return false; }
};

TEST(PrintHelperPapers, ThePapersComeByNameAndCodeInThePrintersOrder)
{
    CFakePrinterDevice printer;
    const CPrintHelper helper(&printer);
    std::vector<short> codes;
    ASSERT_TRUE(helper.GetPrinterPapers(codes));
    EXPECT_EQ(codes, (std::vector<short>{1, 5, 9, 8}));
    std::vector<QString> names;
    ASSERT_TRUE(helper.GetPrinterPaperNames(names));
    ASSERT_EQ(names.size(), codes.size());
    EXPECT_EQ(names[2], QPageSize(QPageSize::A4).name());

    // Names longer than their room are cut to 63 characters, never inside a character; a
    // paper without a code is listed with 0.
    const QString longName = QString(70, QLatin1Char('x'));
    const QString pairAtTheEnd =
        QString(62, QLatin1Char('y')) + QString::fromUtf8("\xF0\x9F\x93\x84");
    printer.SetPapers({{9, QStringLiteral("A4")},
                       {0, longName},
                       {0, pairAtTheEnd},
                       {3, QString(63, QLatin1Char('z'))}});
    ASSERT_TRUE(helper.GetPrinterPaperNames(names));
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], QStringLiteral("A4"));
    EXPECT_EQ(names[1], longName.left(CPrintHelper::PaperNameRoom - 1));
    EXPECT_EQ(names[2], QString(62, QLatin1Char('y'))) << "the pair does not fit whole";
    EXPECT_EQ(names[3].size(), 63) << "a name that fits exactly";
    for (const QString &name : names)
        EXPECT_LT(name.size(), CPrintHelper::PaperNameRoom);
    ASSERT_TRUE(helper.GetPrinterPapers(codes));
    EXPECT_EQ(codes, (std::vector<short>{9, 0, 0, 3}));
    printer.SetPapers({});
    ASSERT_TRUE(helper.GetPrinterPapers(codes));
    EXPECT_TRUE(codes.empty()) << "a printer without papers lists none";

    // Without a printer, or one that does not say, nothing is listed and nothing changes.
    PlainPrinter plain;
    CQtPrinterDevice absent(QStringLiteral("zentrel-test-no-such-printer"));
    for (IPrinterDevice *device :
         {static_cast<IPrinterDevice *>(nullptr), static_cast<IPrinterDevice *>(&plain),
          static_cast<IPrinterDevice *>(&absent)}) {
        std::vector<short> keptCodes{42};
        std::vector<QString> keptNames{QStringLiteral("kept")};
        EXPECT_FALSE(CPrintHelper(device).GetPrinterPapers(keptCodes));
        EXPECT_FALSE(CPrintHelper(device).GetPrinterPaperNames(keptNames));
        EXPECT_EQ(keptCodes, std::vector<short>{42});
        EXPECT_EQ(keptNames, std::vector<QString>{QStringLiteral("kept")});
    }
}

TEST(PrintHelperPapers, TheRealPageSizeIsTheSheetLessItsBorderInItsOrientation)
{
    CPrinterProfile profile;
    profile.m_paperId = 5;
    profile.m_paperSize = CDSize(8.5, 14);
    profile.m_minMargins = CDRect(0.25, 0.5, 0.125, 0.75);
    profile.m_resolution = zt::platform::Size(300, 300);
    CFakePrinterDevice printer(profile);
    CPrintHelper helper(&printer);
    CDSize size;
    ASSERT_TRUE(helper.GetRealPageSize(size));
    EXPECT_NEAR(size.cx, 8.5 - 0.375, kEps);
    EXPECT_NEAR(size.cy, 14 - 1.25, kEps);

    // Turned by a page setup, the sheet and its border turn together.
    CPageSettings settings;
    settings.m_paperId = 5;
    settings.m_landscape = true;
    ASSERT_TRUE(helper.UpdateDevMode(settings));
    ASSERT_TRUE(helper.GetRealPageSize(size));
    EXPECT_NEAR(size.cx, 14 - 1.25, kEps);
    EXPECT_NEAR(size.cy, 8.5 - 0.375, kEps);

    PlainPrinter plain;
    CDSize kept(1, 2);
    EXPECT_FALSE(CPrintHelper(&plain).GetRealPageSize(kept));
    EXPECT_FALSE(CPrintHelper(nullptr).GetRealPageSize(kept));
    EXPECT_EQ(kept, CDSize(1, 2));
}

TEST(PrintHelperPapers, ADialogsCopyOfThePrinterChangesWithoutTheApplicationsOne)
{
    CFakePrinterDevice application;
    ApplicationPrinter named(&application);
    std::unique_ptr<IPrinterDevice> copy = CPrintHelper::GetAppPrintCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy.get(), static_cast<IPrinterDevice *>(&application));

    // The dialog's choice goes into the copy alone.
    CPrintHelper dialog(copy.get());
    CPageSettings choice;
    choice.m_paperId = 8; // A3
    choice.m_landscape = true;
    ASSERT_TRUE(dialog.UpdateDevMode(choice));
    CPageSettings read;
    ASSERT_TRUE(dialog.UpdatePageSettings(read, nullptr));
    EXPECT_EQ(read.m_paperId, 8);
    EXPECT_TRUE(read.m_landscape);
    EXPECT_EQ(application.Profile().m_paperId, 9) << "the application's printer stays on A4";
    EXPECT_FALSE(application.Profile().m_landscape);
    EXPECT_EQ(application.WriteCount(), 0);

    // A copy of a copy takes the copy's settings.
    std::unique_ptr<IPrinterDevice> again = CPrintHelper::GetPrintCopy(copy.get());
    ASSERT_NE(again, nullptr);
    CPrinterProfile profile;
    ASSERT_TRUE(again->ReadProfile(profile));
    EXPECT_EQ(profile.m_paperId, 8);
    EXPECT_TRUE(profile.m_landscape);

    // A system printer is copied with the layout asked of it; without a printer, or of one
    // that cannot be copied, there is no copy.
    CQtPrinterDevice absent(QStringLiteral("zentrel-test-no-such-printer"));
    std::unique_ptr<IPrinterDevice> absentCopy = CPrintHelper::GetPrintCopy(&absent);
    ASSERT_NE(absentCopy, nullptr);
    EXPECT_FALSE(absentCopy->ReadProfile(profile));
    PlainPrinter plain;
    EXPECT_EQ(CPrintHelper::GetPrintCopy(&plain), nullptr);
    EXPECT_EQ(CPrintHelper::GetPrintCopy(nullptr), nullptr);
    ApplicationPrinter none(nullptr);
    EXPECT_EQ(CPrintHelper::GetAppPrintCopy(), nullptr);
}

/// The application's properties dialog for one test: it makes the choice it was given in the
/// copy it is shown on, and confirms or cancels.
class PropertiesDialogStandIn
{
public:
    PropertiesDialogStandIn()
        : m_previous(CPrintHelper::SetPropertiesDialog(&PropertiesDialogStandIn::show))
    {
        s_current = this;
    }
    ~PropertiesDialogStandIn()
    {
        CPrintHelper::SetPropertiesDialog(m_previous);
        s_current = nullptr;
    }
    PropertiesDialogStandIn(const PropertiesDialogStandIn &) = delete;
    PropertiesDialogStandIn &operator=(const PropertiesDialogStandIn &) = delete;

    bool landscape = true;
    short paperId = 5;
    int customWidth = 0; ///< tenths of a millimetre, with paper code 0
    int customHeight = 0;
    bool confirms = true;
    int shown = 0;
    IPrinterDevice *shownOn = nullptr;
    void *parent = nullptr;

private:
    static bool show(IPrinterDevice &copy, void *parent)
    {
        PropertiesDialogStandIn &self = *s_current;
        ++self.shown;
        self.shownOn = &copy;
        self.parent = parent;
        copy.WriteSetup(self.landscape, self.paperId, self.customWidth, self.customHeight);
        return self.confirms;
    }
    static inline PropertiesDialogStandIn *s_current = nullptr;
    CPrintHelper::PropertiesDialog m_previous;
};

TEST(PrintHelperPapers, ThePropertiesDialogWorksOnACopyAndOnlyAConfirmedChoiceReachesThePrinter)
{
    CFakePrinterDevice printer;
    CPrintHelper helper(&printer);
    int window = 0;
    EXPECT_FALSE(helper.ShowPrintProperties(&window)) << "the application names no dialog";

    PropertiesDialogStandIn dialog;
    dialog.confirms = false;
    EXPECT_FALSE(helper.ShowPrintProperties(&window));
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_NE(dialog.shownOn, static_cast<IPrinterDevice *>(&printer)) << "shown on a copy";
    EXPECT_EQ(dialog.parent, &window);
    EXPECT_EQ(printer.WriteCount(), 0) << "cancelled: the printer as it was";
    EXPECT_EQ(printer.Profile().m_paperId, 9);

    dialog.confirms = true;
    EXPECT_TRUE(helper.ShowPrintProperties(&window));
    EXPECT_EQ(printer.Profile().m_paperId, 5);
    EXPECT_TRUE(printer.Profile().m_landscape);
    EXPECT_NEAR(printer.Profile().m_paperSize.cx, 14, kEps);

    // A custom paper chosen in the dialog reaches the printer at its size.
    dialog.paperId = CPaperSizes::CustomPaper;
    dialog.landscape = false;
    dialog.customWidth = 2000;
    dialog.customHeight = 3000;
    EXPECT_TRUE(helper.ShowPrintProperties(nullptr));
    EXPECT_EQ(printer.Profile().m_paperId, 0);
    EXPECT_NEAR(printer.Profile().m_paperSize.cx, 2000 / 254.0, kEps);
    EXPECT_NEAR(printer.Profile().m_paperSize.cy, 3000 / 254.0, kEps);

    // Without a printer, or with one that cannot be copied, no dialog is shown.
    const int shown = dialog.shown;
    PlainPrinter plain;
    EXPECT_FALSE(CPrintHelper(&plain).ShowPrintProperties(nullptr));
    EXPECT_FALSE(CPrintHelper(nullptr).ShowPrintProperties(nullptr));
    EXPECT_EQ(dialog.shown, shown);
}

int printHelperPapersSearches = 0;

TEST(PrintHelperPapers, ThePrintersAreSearchedOnceWhenTheApplicationNamesNone)
{
    ApplicationPrinter none(nullptr);
    const CPrintHelper::PrinterFinder previous =
        CPrintHelper::SetPrinterFinder([]() -> std::unique_ptr<IPrinterDevice> {
            ++printHelperPapersSearches;
            return nullptr;
        });
    printHelperPapersSearches = 0;
    EXPECT_FALSE(CPrintHelper::IsPrinterInstalled());
    EXPECT_FALSE(CPrintHelper::IsPrinterInstalled());
    EXPECT_EQ(printHelperPapersSearches, 1) << "no second search in the process";
    EXPECT_EQ(CPrintHelper::ApplicationDevice(), nullptr);

    // A search that finds a printer makes it the application's, and a helper then uses it.
    CPrintHelper::SetPrinterFinder([]() -> std::unique_ptr<IPrinterDevice> {
        ++printHelperPapersSearches;
        return std::make_unique<CFakePrinterDevice>();
    });
    EXPECT_TRUE(CPrintHelper::IsPrinterInstalled());
    EXPECT_TRUE(CPrintHelper::IsPrinterInstalled());
    EXPECT_EQ(printHelperPapersSearches, 2);
    ASSERT_NE(CPrintHelper::ApplicationDevice(), nullptr);
    CDSize printable;
    ASSERT_TRUE(CPrintHelper().GetRealPageSize(printable));
    EXPECT_NEAR(printable.cx, CPaperSizes::PortraitSize(9).cx - 0.5, kEps);

    // A printer the application names is there without a search.
    CFakePrinterDevice named;
    CPrintHelper::SetApplicationDevice(&named);
    CPrintHelper::SetPrinterFinder(previous);
    EXPECT_TRUE(CPrintHelper::IsPrinterInstalled());
    EXPECT_EQ(CPrintHelper::ApplicationDevice(), &named);
    CPrintHelper::SetApplicationDevice(nullptr);
}

} // namespace kvx::test::PrintHelperPapersTest
