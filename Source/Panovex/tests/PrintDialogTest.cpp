// The print dialog: the page-range syntax and its page lists; typing lets only the range's
// characters through; which choices of what to print leave "Pa&ges" open; the selection asked
// for without a selection opens on "Active &Sub-chart"; an invalid range keeps the dialog
// open; two collated copies give collate and a printer copy count of 1.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Printing/GridPrintDialog.h"
#include "Panovex/Printing/PrintDlgEx.h"
#include "Panovex/Printing/PrintRangeEdit.h"

#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

namespace kvx::test::PrintDialogTest {

TEST(PrintRangeEdit, TheRangeSyntaxAndItsPageLists)
{
    const struct
    {
        const char *text;
        bool valid;
        std::vector<int> pages;
    } cases[] = {
        {"1,3,5-12", true, {1, 3, 5, -1, 12}},
        {"3-", true, {3, -1}},
        {"1-3-5", true, {1, -1, 3, -1, 5}},
        {"1,", true, {1}},
        {"7-", true, {7, -1}},
        {"007", true, {7}},
        {"  4 ", true, {4}},
        {"2147483646", true, {2147483646}},
        {"0", false, {}},
        {"-5", false, {}},
        {"1,,2", false, {}},
        {"1,-3", false, {}},
        {"1 3", false, {}},
        {"2147483647", false, {}},
        {"99999999999999999999", false, {}},
        {"", false, {}},
        {"   ", false, {}},
        {",1", false, {}},
        {"1--3", false, {}},
        {"1a", false, {}},
    };
    CPrintRangeEdit edit;
    for (const auto &c : cases) {
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.IsRangeValid(), c.valid) << c.text;
        std::vector<int> pages{99};
        EXPECT_EQ(edit.GetPageList(pages), c.valid) << c.text;
        EXPECT_EQ(pages, c.pages) << c.text;
    }
}

TEST(PrintRangeEdit, APageListIsWrittenAsTheUserTypesIt)
{
    EXPECT_EQ(CPrintRangeEdit::RangeText({1, 3, 5, -1, 12}), QStringLiteral("1,3,5-12"));
    EXPECT_EQ(CPrintRangeEdit::RangeText({3, -1}), QStringLiteral("3-"));
    EXPECT_EQ(CPrintRangeEdit::RangeText({}), QString());
    CPrintRangeEdit edit;
    edit.SetPageList({2, -1, 4, 9});
    std::vector<int> pages;
    ASSERT_TRUE(edit.GetPageList(pages));
    EXPECT_EQ(pages, (std::vector<int>{2, -1, 4, 9}));
}

TEST(PrintRangeEdit, TypingLetsOnlyDigitsCommasAndDashesThrough)
{
    CPrintRangeEdit edit;
    QTest::keyClicks(&edit, QStringLiteral("1a, 3-x5;"));
    EXPECT_EQ(edit.text(), QStringLiteral("1,3-5"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1,3-"));
}

/// A print dialog over a PDF printer.
struct SDialog
{
    explicit SDialog(const CPrintSettings &settings, bool selection = true, bool simple = false)
        : dialog(&printer, &settings, simple, selection, false)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
    QPrinter printer{QPrinter::HighResolution};
    CPrintDlgEx dialog;
};

TEST(PrintDialog, WhatIsPrintedDecidesWhetherPagesMayBeChosen)
{
    constexpr std::uint8_t few = CPrintDlgInfo::kFewCharts, fewSub = CPrintDlgInfo::kFewSubCharts,
                           one = CPrintDlgInfo::kOnePage;
    const struct
    {
        std::uint8_t bits;
        int what;
        bool pagesOpen;
    } cases[] = {
        {0, 0, true},
        {few | fewSub | one, 0, false},
        {fewSub | one, 0, true},
        {few | one, 0, true},
        {fewSub | one, 1, false},
        {one, 1, true},
        {fewSub, 1, true},
        {one, 2, false},
        {few | fewSub, 2, true},
        {one, 3, false},
        {0, 3, true},
    };
    for (const auto &c : cases) {
        CPrintSettings settings;
        settings.m_allPages = false;
        settings.m_pageList = {2};
        settings.m_printWhat = c.what;
        SDialog shown(settings);
        CPrintDlgInfo info;
        info.m_bits = c.bits;
        shown.dialog.SetPrintDlgInfo(info);
        zt::test::RecordingPrompter prompter;
        prompter.OnModal([&](QDialog &dialog) {
            CPrintDlgEx &print = shown.dialog;
            EXPECT_TRUE(print.WhatButton(c.what)->isChecked());
            EXPECT_EQ(print.PagesButton()->isEnabled(), c.pagesOpen) << int(c.bits) << c.what;
            EXPECT_EQ(print.RangeEdit()->isEnabled(), c.pagesOpen);
            EXPECT_EQ(print.AllButton()->isChecked(), !c.pagesOpen);
            EXPECT_EQ(print.RangeEdit()->text(), c.pagesOpen ? QStringLiteral("2") : QString());
            dialog.reject();
        });
        EXPECT_EQ(zt::platform::prompter().RunModal(&shown.dialog), QDialog::Rejected);
    }
}

TEST(PrintDialog, TheSelectionWithoutASelectionOpensOnTheActiveSubChart)
{
    CPrintSettings settings;
    settings.m_printWhat = CPrintSettings::pwSelection;
    SDialog shown(settings, false);
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        EXPECT_FALSE(shown.dialog.WhatButton(CPrintSettings::pwSelection)->isEnabled());
        EXPECT_TRUE(shown.dialog.WhatButton(CPrintSettings::pwSubChart)->isChecked());
        dialog.reject();
    });
    zt::platform::prompter().RunModal(&shown.dialog);
    EXPECT_EQ(shown.dialog.GetPrintSettings().m_printWhat, CPrintSettings::pwSubChart);
}

TEST(PrintDialog, AnInvalidRangeKeepsTheDialogOpenAndAValidOneIsTaken)
{
    CPrintSettings settings;
    SDialog shown(settings);
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        CPrintDlgEx &print = shown.dialog;
        EXPECT_TRUE(print.AllButton()->isChecked());
        print.RangeEdit()->setText(QStringLiteral("1,,2"));
        EXPECT_TRUE(print.PagesButton()->isChecked()) << "typing a range chooses the pages";
        print.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(print.RangeEdit()->selectedText(), QStringLiteral("1,,2"));
        print.RangeEdit()->setText(QStringLiteral("2-4,7"));
        print.accept();
    });
    EXPECT_EQ(zt::platform::prompter().RunModal(&shown.dialog), QDialog::Accepted);
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text, QStringLiteral("The print range is not valid."));
    const CPrintSettings &chosen = shown.dialog.GetPrintSettings();
    EXPECT_FALSE(chosen.m_allPages);
    EXPECT_EQ(chosen.m_pageList, (std::vector<int>{2, -1, 4, 7}));
}

TEST(PrintDialog, TwoCollatedCopiesGiveCollateAndAPrinterCountOfOne)
{
    const struct
    {
        int copies;
        bool collate;
        bool expectCollate;
    } cases[] = {{2, true, true}, {2, false, false}, {1, true, false}};
    for (const auto &c : cases) {
        CPrintSettings settings;
        SDialog shown(settings);
        zt::test::RecordingPrompter prompter;
        prompter.OnModal([&](QDialog &) {
            auto *copies = shown.dialog.findChild<QSpinBox *>(QStringLiteral("copies"));
            auto *collate = shown.dialog.findChild<QCheckBox *>(QStringLiteral("collate"));
            ASSERT_TRUE(copies && collate);
            copies->setValue(c.copies);
            collate->setChecked(c.collate);
            shown.dialog.accept();
        });
        ASSERT_EQ(zt::platform::prompter().RunModal(&shown.dialog), QDialog::Accepted);
        const CPrintSettings &chosen = shown.dialog.GetPrintSettings();
        EXPECT_EQ(chosen.m_copies, c.copies);
        EXPECT_EQ(chosen.m_collate, c.expectCollate) << c.copies << c.collate;
        EXPECT_EQ(shown.printer.copyCount(), 1);
    }
}

} // namespace kvx::test::PrintDialogTest

namespace kvx::test::PrintDialogTest {

TEST(PrintDialog, TheGridsAskThePrintDialogWithoutTheChoiceOfWhatToPrint)
{
    IGridPrintDialog *before = IGridPrintDialog::Installed();
    CGridPrintDialog &grids = CGridPrintDialog::Install();
    EXPECT_EQ(IGridPrintDialog::Installed(), &grids);
    QPrinter output(QPrinter::HighResolution);
    output.setOutputFormat(QPrinter::PdfFormat);
    zt::test::RecordingPrompter prompter;
    // A print to a PDF file asks for its file after the print dialog.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Grid.pdf"));
    CZTFileDialogFactory files;
    IFileDialogFactory *formerFiles = setFileDialogFactory(&files);
    bool simple = false;
    int answer = 0;
    prompter.OnModal([&](QDialog &dialog) {
        if (!dynamic_cast<CPrintDlgEx *>(&dialog)) {
            auto *names = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
            ASSERT_TRUE(names && names->lineEdit());
            names->lineEdit()->setText(file);
            QTest::keyClick(names->lineEdit(), Qt::Key_Return);
            return;
        }
        auto &print = dynamic_cast<CPrintDlgEx &>(dialog);
        simple = !print.WhatButton(0) && !print.LinkedDocsBox();
        if (answer++ == 0) {
            dialog.reject();
            return;
        }
        print.findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(3);
        print.RangeEdit()->setText(QStringLiteral("2-"));
        print.accept();
    });
    IGridPrintDialog::CRequest request;
    EXPECT_EQ(grids.Run(request, output), IGridPrintDialog::EAnswer::Cancel);
    EXPECT_TRUE(simple);
    EXPECT_EQ(grids.Run(request, output), IGridPrintDialog::EAnswer::Ok);
    EXPECT_EQ(request.settings.m_copies, 3);
    EXPECT_FALSE(request.settings.m_allPages);
    EXPECT_EQ(request.settings.m_pageList, (std::vector<int>{2, -1}));
    EXPECT_EQ(output.copyCount(), 1);
    EXPECT_EQ(output.outputFileName(), file);
    setFileDialogFactory(formerFiles);
    IGridPrintDialog::Install(before);
}

} // namespace kvx::test::PrintDialogTest
