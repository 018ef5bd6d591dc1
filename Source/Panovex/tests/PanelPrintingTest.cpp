// The page geometry of a panel's plain text printing over the application's printer (a fake
// printer of 600 dpi with a known border): margins never negative, the four offsets with the
// border turned into screen pixels by the printer's resolution, no printer (the zoom stays 1,
// preview and setup say so), page setups compared by orientation alone, copies that keep a
// page-setup block each. The grid page setup dialog over that printer: the papers in its
// order, an unlisted paper, a printer that lists none, clicks while shown, OK and Cancel.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/PanelOutput/GridPageSetupDlg.h"
#include "Panovex/PanelOutput/SimpleTextPrinter.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PrintDataHolder.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterProfile.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kvx::test::PanelPrintingTest {

/// A list window's printing: it prints nothing of its own.
class CListPrinting final : public CSimpleTextPrinter
{
public:
    bool DoPrint(const QString &) override { return true; }
    const zt::platform::Rect &Border() const { return m_printerMargins; }
};

/// The application's printer for one test: the fake one, or none at all.
class CApplicationPrinter
{
public:
    explicit CApplicationPrinter(std::unique_ptr<CFakePrinterDevice> device)
        : m_device(std::move(device))
    {
        m_previousFinder = CPrintHelper::SetPrinterFinder(
            []() -> std::unique_ptr<IPrinterDevice> { return nullptr; });
        m_previous = CPrintHelper::SetApplicationDevice(m_device.get());
    }
    ~CApplicationPrinter()
    {
        CPrintHelper::SetApplicationDevice(m_previous);
        CPrintHelper::SetPrinterFinder(m_previousFinder);
    }
    CFakePrinterDevice *Device() const { return m_device.get(); }

private:
    std::unique_ptr<CFakePrinterDevice> m_device;
    IPrinterDevice *m_previous = nullptr;
    CPrintHelper::PrinterFinder m_previousFinder = nullptr;
};

/// A print data holder that lends the test's printer.
class CLentPrinter final : public IPrintDataHolder
{
public:
    explicit CLentPrinter(IPrinterDevice *device)
        : m_device(device)
    {}
    IPrinterDevice *GetPrintData() override { return m_device; }
    void SetPrintData(std::unique_ptr<IPrinterDevice>) override {}
    bool IsPrinterInstalled() override { return m_device != nullptr; }

private:
    IPrinterDevice *m_device;
};

int screenDpi()
{
    return int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
}

TEST(SimpleTextPrinter, TheOffsetsTakeThePrintersBorderByItsResolution)
{
    // 600 dpi, a quarter inch it cannot print on each side: 150 printer pixels.
    CApplicationPrinter printer(std::make_unique<CFakePrinterDevice>());
    CListPrinting list;
    EXPECT_EQ(list.GetPrnResX(), 600);
    EXPECT_DOUBLE_EQ(list.GetScreenPrintZoom(), 600.0 / screenDpi());
    // A4 portrait less the border: 8.27 x 11.69 inches less half an inch each way.
    EXPECT_NEAR(list.GetPrnPageWidth(), (210.0 / 25.4 - 0.5) * 600, 1.0);
    EXPECT_NEAR(list.GetPrnPageHeight(), (297.0 / 25.4 - 0.5) * 600, 1.0);
    ASSERT_TRUE(list.DoPrintPreview());
    EXPECT_EQ(list.Border().left, 150);
    EXPECT_EQ(list.Border().bottom, 150);
    // Margins of 30 and 20 points less the border of a quarter inch, in screen pixels.
    const int dpi = screenDpi();
    const int border = zt::platform::mulDiv(150, dpi, 600);
    EXPECT_EQ(list.GetTopOffset(), zt::platform::mulDiv(30, dpi, 72) - border);
    EXPECT_EQ(list.GetBottomOffset(), zt::platform::mulDiv(30, dpi, 72) - border);
    EXPECT_EQ(list.GetLeftOffset(), zt::platform::mulDiv(20, dpi, 72) - border);
    EXPECT_EQ(list.GetRightOffset(), zt::platform::mulDiv(20, dpi, 72) - border);
    list.SetPrnMargins(10, -5, 0, 72);
    EXPECT_EQ(list.GetTopOffset(), 0) << "-5 stored as 0";
    EXPECT_EQ(list.GetLeftOffset(), 0) << "a margin inside the border gives none";
    EXPECT_EQ(list.GetBottomOffset(), dpi - border);

    list.SetPrintPageOrientaion(true);
    EXPECT_TRUE(list.IsLandscape());
    EXPECT_NEAR(list.GetPrnPageWidth(), (297.0 / 25.4 - 0.5) * 600, 1.0) << "turned";
    EXPECT_FALSE(printer.Device()->Profile().m_landscape)
        << "the application's printer keeps its own orientation";
    QPrinter job(QPrinter::HighResolution);
    ASSERT_TRUE(list.GetPrinterDC(job));
    EXPECT_TRUE(printer.Device()->Profile().m_landscape) << "a print job takes the list's";
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(SimpleTextPrinter, WithoutAPrinterTheGeometryStaysAndPreviewAndSetupSaySo)
{
    CApplicationPrinter none(nullptr);
    zt::test::RecordingPrompter prompter;
    CListPrinting list;
    EXPECT_FALSE(CSimpleTextPrinter::IsPrinter());
    EXPECT_DOUBLE_EQ(list.GetScreenPrintZoom(), 1.0);
    EXPECT_EQ(list.GetPrnPageWidth(), 0);
    EXPECT_FALSE(list.DoPrintPreview());
    EXPECT_FALSE(list.DoPrintSetup());
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].text, QStringLiteral("Default printer is absent"));
    EXPECT_EQ(prompts[0].icon, zt::platform::MB_ICONERROR);
    QPrinter job;
    EXPECT_FALSE(list.GetPrinterDC(job));
    EXPECT_EQ(list.GetTopOffset(), CSimpleTextPrinter::LogToScreen(30))
        << "no printer: the margins alone";
}

TEST(SimpleTextPrinter, RoundingPageSetupsAndCopies)
{
    EXPECT_EQ(zt::platform::mulDiv(5, 3, 2), 8) << "7.5 rounds away from zero";
    EXPECT_EQ(zt::platform::mulDiv(-5, 3, 2), -8);
    EXPECT_EQ(zt::platform::mulDiv(1, 1, 0), -1);
    zt::platform::Rect out;
    CSimpleTextPrinter::MulDivRect(out, {150, 75, 149, 1}, 96, 600);
    EXPECT_EQ(out.left, 24);
    EXPECT_EQ(out.top, 12);
    EXPECT_EQ(out.right, 24);
    EXPECT_EQ(out.bottom, 0);
    EXPECT_TRUE(CSimpleTextPrinter::CompareDM({true, 9}, {true, 1})) << "the paper is not compared";
    EXPECT_FALSE(CSimpleTextPrinter::CompareDM({true, 9}, {false, 9}));

    CApplicationPrinter printer(std::make_unique<CFakePrinterDevice>());
    auto first = std::make_unique<CListPrinting>();
    first->SetPrnMargins(1, 2, 3, 4);
    CListPrinting second(*first);
    CListPrinting third;
    third = *first;
    EXPECT_NE(second.DevMode(), first->DevMode()) << "each keeps a block of its own";
    EXPECT_NE(third.DevMode(), first->DevMode());
    first.reset(); // frees only its own block
    ASSERT_NE(second.DevMode(), nullptr);
    EXPECT_FALSE(second.DevMode()->landscape);
    EXPECT_EQ(second.GetTopOffset(), third.GetTopOffset());
    EXPECT_EQ(second.GetPrnResX(), 600);
}

TEST(GridPageSetup, ThePapersOfThePrinterAndTheChoiceWrittenBackOnOk)
{
    CFakePrinterDevice device; // letter, legal, A4, A3; A4 portrait now
    CLentPrinter lent(&device);
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridPageSetupDlg &>(shown);
        EXPECT_EQ(dialog.GetHelpID(), 247);
        ASSERT_EQ(dialog.PaperBox()->count(), 4);
        EXPECT_TRUE(dialog.PaperBox()->isEnabled());
        EXPECT_EQ(dialog.PaperBox()->currentData().toInt(), 9) << "the printer's paper";
        EXPECT_TRUE(dialog.PortraitButton()->isChecked());
        // The two pictures: an upright sheet and one on its side.
        const QImage upright = dialog.PortraitPicture()->pixmap().toImage();
        const QImage lying = dialog.LandscapePicture()->pixmap().toImage();
        ASSERT_FALSE(upright.isNull());
        ASSERT_FALSE(lying.isNull());
        EXPECT_EQ(upright.pixelColor(16, 3).alpha(), 255) << "the upright sheet reaches the top";
        EXPECT_EQ(upright.pixelColor(3, 16).alpha(), 0);
        EXPECT_EQ(lying.pixelColor(3, 16).alpha(), 255) << "the lying sheet reaches the side";
        EXPECT_EQ(lying.pixelColor(16, 3).alpha(), 0);
        QTest::mouseClick(dialog.LandscapeButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.m_isLandscape);
        EXPECT_FALSE(dialog.PortraitButton()->isChecked()) << "the other unchecked";
        dialog.PaperBox()->setCurrentIndex(0);
        EXPECT_EQ(dialog.m_paperId, 1);
        dialog.accept();
    });
    ASSERT_TRUE(RunGridPageSetup(&lent, 247));
    EXPECT_TRUE(device.Profile().m_landscape);
    EXPECT_EQ(device.Profile().m_paperId, 1);

    const int writes = device.WriteCount();
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CGridPageSetupDlg &>(shown);
        QTest::mouseClick(dialog.PortraitButton(), Qt::LeftButton);
        dialog.PaperBox()->setCurrentIndex(3);
        dialog.reject();
    });
    EXPECT_FALSE(RunGridPageSetup(&lent, 352));
    EXPECT_EQ(device.WriteCount(), writes) << "Cancel leaves the printer as it was";
    EXPECT_TRUE(device.Profile().m_landscape);
}

TEST(GridPageSetup, AnUnlistedPaperAPrinterWithoutListsAndClicksBeforeShowing)
{
    CFakePrinterDevice device;
    CLentPrinter lent(&device);
    {
        CGridPageSetupDlg dialog(&lent, 247);
        dialog.m_paperId = 70; // a paper the printer does not list
        QTest::mouseClick(dialog.LandscapeButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.m_isLandscape) << "no click counts before the dialog shows";
        dialog.show();
        EXPECT_EQ(dialog.PaperBox()->currentIndex(), 0) << "the first paper selected";
        EXPECT_EQ(dialog.m_paperId, 70) << "the caller's paper kept";
        dialog.reject();
    }
    {
        device.SetPapers({{1, QStringLiteral("Letter")}, {0, QString()}});
        CGridPageSetupDlg dialog(&lent, 247);
        dialog.m_paperId = 0;
        dialog.show();
        ASSERT_EQ(dialog.PaperBox()->count(), 2) << "empty names listed too";
        EXPECT_EQ(dialog.PaperBox()->currentIndex(), 1);
        dialog.reject();
    }
    {
        CLentPrinter none(nullptr);
        CGridPageSetupDlg dialog(&none, 247);
        dialog.m_paperId = 9;
        dialog.m_isLandscape = true;
        dialog.show();
        EXPECT_FALSE(dialog.PaperBox()->isEnabled());
        EXPECT_TRUE(dialog.LandscapeButton()->isChecked());
        EXPECT_EQ(dialog.m_paperId, 9);
        dialog.reject();
    }
}

} // namespace kvx::test::PanelPrintingTest
