#pragma once
// What the page setup tests share: the recording prompter that drives the dialog, a fake
// printer named as the application's (letter unless a test asks for another paper) and the
// locale the margins are shown in.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/PageSetup/PageSetupDlg.h"
#include "Platform/Locale/Locale.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterProfile.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::PageSetupTestSupport {

/// A letter printer of 600 dpi with a quarter inch it cannot print on.
inline CPrinterProfile letterProfile()
{
    CPrinterProfile profile;
    profile.m_paperSize = CDSize(8.5, 11);
    profile.m_paperId = 1;
    profile.m_minMargins = CDRect(0.25, 0.25, 0.25, 0.25);
    profile.m_resolution = zt::platform::Size{600, 600};
    return profile;
}

class PageSetupFixture : public ::testing::Test
{
protected:
    PageSetupFixture()
        : printer(letterProfile())
    {
        zt::platform::setUserDefaultLCID(1033);
        former = CPrintHelper::SetApplicationDevice(&printer);
    }
    ~PageSetupFixture() override
    {
        CPrintHelper::SetApplicationDevice(former);
        zt::platform::setUserDefaultLCID(0);
    }

    /// The page setup the printer gives, margins of an inch first asked for.
    CPageSettings printerSettings()
    {
        CPageSettings settings;
        settings.m_margins = CDRect(1, 1, 1, 1);
        CPrintHelper(&printer).UpdatePageSettings(settings, nullptr);
        return settings;
    }

    /// Runs `dialog`, `drive` acting on it once it shows (Cancel afterwards when it is still
    /// open); answers the dialog's result.
    int run(CPageSetupDlg &dialog, std::function<void(CPageSetupDlg &)> drive)
    {
        prompter.OnModal([drive](QDialog &shown) {
            auto *setup = dynamic_cast<CPageSetupDlg *>(&shown);
            ASSERT_NE(setup, nullptr);
            // Focus moves (and the markers they select) need the window active.
            setup->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(setup));
            drive(*setup);
            if (setup->isVisible())
                setup->Button(2)->click();
        });
        return dialog.DoModal();
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const auto &prompt : prompter.Prompts())
            texts.push_back(prompt.text);
        return texts;
    }
    /// Opens the margins tab of the running dialog.
    static void openMargins(CPageSetupDlg &dialog) { dialog.TabStrip()->setCurrentIndex(1); }
    /// Puts the tab the next dialog opens on back to the page tab.
    void forgetTab()
    {
        if (CPageSetupDlg::RememberedTab() == 0)
            return;
        const CPageSettings settings = printerSettings();
        CPageSetupDlg dialog(&settings, 51);
        run(dialog, [](CPageSetupDlg &shown) { shown.TabStrip()->setCurrentIndex(0); });
    }

    zt::test::RecordingPrompter prompter;
    CFakePrinterDevice printer;
    IPrinterDevice *former = nullptr;
};

} // namespace kvx::test::PageSetupTestSupport
