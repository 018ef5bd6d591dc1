// Print (Ctrl+P) from the chart window of the program's main window: the print dialog's PDF
// entry with the whole project chosen, "Print to File" answered with a file name, and the PDF
// file pdfinfo reads has as many pages as the print lists of the whole project give; the print
// adds no undo step when nothing changed.

#include "ZentrelClient/tests/ProgramFrameTestSupport.h"

#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/Grid/PrintingDialog.h"
#include "Panovex/Printing/PrintDlgEx.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Pages/PrintSettings.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kvx::test::ViewPrintToPdfTest {

/// The page count pdfinfo reads; -1 when it reads none.
int pdfPages(const QString &file)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {file});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(tool.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

class ViewPrintToPdf : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        CZTPrintingDialog::SetUserAbort(false);
    }
    long UndoCount() const
    {
        XPtr<XIterator> steps;
        if (auto *project = dynamic_cast<XChProject *>(document->GetProject()))
            project->GetUndoSteps(&steps);
        return steps ? steps->Count() : 0;
    }
};

TEST_F(ViewPrintToPdf, ThePdfOfTheWholeProjectHasThePagesOfItsPrintLists)
{
    auto *view = dynamic_cast<CZTExtView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    const QString target = folder.filePath(QStringLiteral("Board chart.pdf"));
    const long steps = UndoCount();
    QStringList titles;
    prompter.OnModal([&](QDialog &dialog) {
        titles.append(dialog.windowTitle());
        if (auto *print = dynamic_cast<CPrintDlgEx *>(&dialog)) {
            auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
            if (!printers) {
                dialog.reject();
                return;
            }
            QTest::keyClick(printers, Qt::Key_End); // the PDF entry, the last
            print->WhatButton(CPrintSettings::pwProject)->click();
            QTest::keyClick(printers, Qt::Key_Return);
            if (dialog.isVisible())
                dialog.reject();
            return;
        }
        auto *names = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
        QLineEdit *name = names ? names->lineEdit() : nullptr;
        if (!name) {
            dialog.reject();
            return;
        }
        name->selectAll();
        QTest::keyClicks(name, target);
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_TRUE(main->SendCommand(nmCommand::kFilePrint));
    ASSERT_EQ(titles.size(), 2) << titles.join(u'|').toStdString();
    EXPECT_EQ(titles[1], QStringLiteral("Print to File"));
    ASSERT_TRUE(QFile::exists(target));
    std::unique_ptr<CZTExtView> lists = CZTExtView::CreatePrintView(nullptr);
    lists->AddProjectToPrint(document->GetProject());
    const int pages = lists->GetCountPages();
    ASSERT_GE(pages, 2) << "the file's two charts";
    EXPECT_EQ(pdfPages(target), pages);
    EXPECT_EQ(UndoCount(), steps) << "printing changed nothing to undo";
}

} // namespace kvx::test::ViewPrintToPdfTest
