// The printer choice alone: it starts on the application's printer (else the system's default
// one) and shows the chosen printer's facts; another printer chosen and confirmed is the one
// the caller takes, a cancel gives none and leaves the application's printer; without
// printers nothing can be confirmed; the properties work on a copy of the chosen printer; F1
// opens the dialog's help.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Printing/SelectPrinterDlg.h"
#include "RecordingHelpService.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/QtPrinterDevice.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::SelectPrinterDialogTest {

using Facts = CSelectPrinterDlg::SPrinterFacts;

std::vector<Facts> threePrinters()
{
    return {{QStringLiteral("Annex"), QStringLiteral("Ready"), QStringLiteral("Laser 4"),
             QStringLiteral("Floor 1"), QStringLiteral("Black only"), false},
            {QStringLiteral("Board"), QStringLiteral("Printing"), QStringLiteral("Ink 9"),
             QStringLiteral("Floor 2"), QString(), true},
            {QStringLiteral("Canteen"), QStringLiteral("Error"), QStringLiteral("Laser 2"),
             QStringLiteral("Ground floor"), QStringLiteral("Jams"), false}};
}
std::vector<Facts> noPrinters() { return {}; }

/// The dialog's printers and the application's printer for one test.
class Printers
{
public:
    explicit Printers(CSelectPrinterDlg::PrinterLister lister, const QString &appPrinter = {})
        : m_formerLister(CSelectPrinterDlg::SetPrinterLister(lister))
    {
        if (!appPrinter.isEmpty())
            m_app = std::make_unique<CQtPrinterDevice>(appPrinter);
        m_formerApp = CPrintHelper::SetApplicationDevice(m_app.get());
    }
    ~Printers()
    {
        CPrintHelper::SetApplicationDevice(m_formerApp);
        CSelectPrinterDlg::SetPrinterLister(m_formerLister);
    }
    Printers(const Printers &) = delete;
    Printers &operator=(const Printers &) = delete;

private:
    CSelectPrinterDlg::PrinterLister m_formerLister;
    std::unique_ptr<CQtPrinterDevice> m_app;
    IPrinterDevice *m_formerApp = nullptr;
};

QString nameOf(const std::unique_ptr<IPrinterDevice> &device)
{
    auto *printer = dynamic_cast<const CQtPrinterDevice *>(device.get());
    return printer ? printer->PrinterName() : QStringLiteral("(none)");
}

TEST(SelectPrinterDialog, ItStartsOnTheApplicationsPrinterAndGivesThePrinterConfirmed)
{
    const struct
    {
        const char *appPrinter;
        const char *shownFirst;
    } starts[] = {{"Canteen", "Canteen"}, {"", "Board"}, {"Gone", "Board"}};
    for (const auto &start : starts) {
        Printers printers(threePrinters, QString::fromUtf8(start.appPrinter));
        CSelectPrinterDlg dialog;
        EXPECT_EQ(dialog.PrinterName(), QString::fromUtf8(start.shownFirst)) << start.appPrinter;
        EXPECT_EQ(dialog.PrinterBox()->count(), 3);
    }

    Printers printers(threePrinters, QStringLiteral("Canteen"));
    CSelectPrinterDlg dialog;
    EXPECT_EQ(dialog.FactLabel(CSelectPrinterDlg::factStatus)->text(), QStringLiteral("Error"));
    EXPECT_EQ(dialog.FactLabel(CSelectPrinterDlg::factComment)->text(), QStringLiteral("Jams"));
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &shown) {
        CSelectPrinterDlg &choice = dynamic_cast<CSelectPrinterDlg &>(shown);
        choice.PrinterBox()->setCurrentIndex(0);
        EXPECT_EQ(choice.FactLabel(CSelectPrinterDlg::factType)->text(), QStringLiteral("Laser 4"));
        EXPECT_EQ(choice.FactLabel(CSelectPrinterDlg::factWhere)->text(), QStringLiteral("Floor 1"));
        QTest::mouseClick(choice.OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Accepted);
    std::unique_ptr<IPrinterDevice> taken = dialog.TakePrinter();
    EXPECT_EQ(nameOf(taken), QStringLiteral("Annex"));
    EXPECT_FALSE(dialog.TakePrinter()) << "the printer is given once";
    EXPECT_EQ(nameOf(CPrintHelper::GetAppPrintCopy()), QStringLiteral("Canteen"))
        << "the application's printer is the caller's to change";
}

TEST(SelectPrinterDialog, ACancelGivesNoPrinterAndWithoutPrintersNothingIsConfirmed)
{
    {
        Printers printers(threePrinters, QStringLiteral("Board"));
        CSelectPrinterDlg dialog;
        zt::test::RecordingPrompter prompter;
        prompter.OnModal([](QDialog &shown) {
            dynamic_cast<CSelectPrinterDlg &>(shown).PrinterBox()->setCurrentIndex(2);
            shown.reject();
        });
        EXPECT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Rejected);
        EXPECT_FALSE(dialog.TakePrinter());
    }
    Printers printers(noPrinters);
    CSelectPrinterDlg dialog;
    EXPECT_TRUE(dialog.PrinterName().isEmpty());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_FALSE(dialog.PropertiesButton()->isEnabled());
    EXPECT_EQ(dialog.FactLabel(CSelectPrinterDlg::factStatus)->text(),
              QStringLiteral("No printer is installed."));
    dialog.accept();
    EXPECT_FALSE(dialog.TakePrinter());
}

/// The printers whose properties were shown, by name.
QStringList g_propertiesShown;
bool recordProperties(IPrinterDevice &copy, void *)
{
    g_propertiesShown << nameOf(copy.Clone());
    return true;
}

TEST(SelectPrinterDialog, ThePropertiesWorkOnTheChosenPrinterAndF1OpensTheHelp)
{
    Printers printers(threePrinters, QStringLiteral("Board"));
    const CPrintHelper::PropertiesDialog former = CPrintHelper::SetPropertiesDialog(recordProperties);
    g_propertiesShown.clear();
    CRecordingHelpService help;
    CSelectPrinterDlg dialog;
    QTest::mouseClick(dialog.PropertiesButton(), Qt::LeftButton);
    dialog.PrinterBox()->setCurrentIndex(2);
    QTest::mouseClick(dialog.PropertiesButton(), Qt::LeftButton);
    EXPECT_EQ(g_propertiesShown, (QStringList{QStringLiteral("Board"), QStringLiteral("Canteen")}));
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(help.asked, (std::vector<std::string>{"topic 154"}));
    CPrintHelper::SetPropertiesDialog(former);
}

} // namespace kvx::test::SelectPrinterDialogTest
