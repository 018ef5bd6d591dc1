// A print to a PDF file the way a user asks for it, also where no printer is installed: the
// print dialog's last printer entry (the PDF file) and Enter, then "Print to File" with a typed
// path and Enter. The file holds the chart's pages (as many as the print lists give, the first
// one drawn as the view's own print loop draws it) with every box's name, and passes the PDF
// checker; a file that cannot be written whole is reported and changes no file. The charts are
// in the new chart's design: every box shows its person's name, title and department.

#include "Common/TestSupport/ImageCompare.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "ExtViewTestSupport.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Grid/PrintingDialog.h"
#include "Panovex/Printing/GridPrintDialog.h"
#include "Panovex/Printing/PrintDlgEx.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Pages/PrintSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace kvx::test::PrintToFileTest {

/// The standard output of `program`, empty when it failed; its exit code into `exitCode`.
QString runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    if (exitCode)
        *exitCode = process.exitCode();
    return process.exitCode() == 0 || exitCode ? QString::fromUtf8(process.readAllStandardOutput())
                                               : QString();
}

int pdfPages(const QString &file)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const auto match = pages.match(runTool(QStringLiteral("pdfinfo"), {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

/// The first page of a PDF file as pdftoppm draws it at 40 dots per inch.
QImage firstPage(const QString &file, const QString &prefix)
{
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-r"), QStringLiteral("40"),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                         file, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

/// The full names the generated boxes show.
QStringList boxNames(const COrgGenerator &generator)
{
    QStringList names;
    const int field = int(generator.Fields().Fields()[COrgFields::designedNameField]->GetId());
    for (CPosition *box : generator.Boxes()) {
        XPtr<XChPerson> person;
        XPtr<XObj> held;
        XVariant text;
        auto *own = box->Record() && box->Record()->GetPerson(&person) && person
                        ? dynamic_cast<CPerson *>(person.Get())
                        : nullptr;
        auto *value = own && own->GetFieldValue(field, &held)
                          ? dynamic_cast<XObject *>(held.Get())
                          : nullptr;
        names.append(value && value->GetValueWatched(text) ? text.GetText() : QString());
    }
    return names;
}

/// A question of the platform's own (never asked through the prompter) is closed and counted:
/// a test that meets one fails instead of waiting for an answer.
class CStrayQuestionGuard
{
public:
    CStrayQuestionGuard()
    {
        m_timer.setInterval(200);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                box->reject();
            }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

class PrintToFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(shown.view);
        former = setFileDialogFactory(&factory);
        saved = settings();
        settings() = CPrintSettings();
        CZTPrintingDialog::SetUserAbort(false);
    }
    void TearDown() override
    {
        settings() = saved;
        setFileDialogFactory(former);
    }
    CPrintSettings &settings() { return *shown.view->GetPrintSettings(CZTExtView::psPrint); }
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    CExtViewChart shown{30, true, false, COrgGenerator::EDesign::Default};
    CZTFileDialogFactory factory;
    IFileDialogFactory *former = nullptr;
    CPrintSettings saved;
    zt::test::RecordingPrompter prompter;
};

TEST_F(PrintToFile, TheDialogsPdfEntryAndPrintToFileWriteTheChartIntoTheTypedFile)
{
    const QString target = path("Board chart.pdf");
    QStringList titles;
    bool fileFieldShown = true;
    QString lastEntry;
    CStrayQuestionGuard guard;
    prompter.OnModal([&](QDialog &dialog) {
        titles.append(dialog.windowTitle());
        if (auto *print = dynamic_cast<CPrintDlgEx *>(&dialog)) {
            auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
            if (!printers) {
                dialog.reject();
                return;
            }
            // The last entry, as End chooses it.
            QTest::keyClick(printers, Qt::Key_End);
            lastEntry = printers->currentText();
            auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
            fileFieldShown = field && field->isVisible();
            print->WhatButton(CPrintSettings::pwProject)->click();
            QTest::keyClick(printers, Qt::Key_Return);
            if (dialog.isVisible()) // Enter was refused
                dialog.reject();
            return;
        }
        auto *names = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
        QLineEdit *name = names ? names->lineEdit() : nullptr;
        if (!name) {
            dialog.reject();
            return;
        }
        EXPECT_EQ(name->text(), QStringLiteral("Output.pdf"));
        name->selectAll();
        QTest::keyClicks(name, target);
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_TRUE(shown.view->DoPrint(false));
    EXPECT_TRUE(guard.texts.isEmpty())
        << "the platform asked a question of its own: " << guard.texts.join(u'|').toStdString();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[1], QStringLiteral("Print to File"));
    EXPECT_TRUE(lastEntry.contains(QStringLiteral("PDF"))) << lastEntry.toStdString();
    EXPECT_FALSE(fileFieldShown) << "the file is asked for by \"Print to File\"";
    EXPECT_TRUE(settings().m_printToFile);
    ASSERT_TRUE(QFile::exists(target));

    // As many pages as the print lists of the whole project give, the first drawn as the
    // view's own print loop draws it.
    std::unique_ptr<CZTExtView> lists = CZTExtView::CreatePrintView(nullptr);
    lists->AddProjectToPrint(shown.project.Get());
    const int pages = lists->GetCountPages();
    ASSERT_GE(pages, 2) << "the generated project has two charts";
    EXPECT_EQ(pdfPages(target), pages);
    QPrinter own(QPrinter::HighResolution);
    own.setOutputFormat(QPrinter::PdfFormat);
    own.setOutputFileName(path("own.pdf"));
    ASSERT_TRUE(lists->PrintPages(own));
    const QImage printed = firstPage(target, path("printed"));
    const QImage drawn = firstPage(path("own.pdf"), path("drawn"));
    ASSERT_FALSE(printed.isNull());
    const zt::test::ImageDifference difference = zt::test::compareImages(printed, drawn);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_LE(difference.share(), 0.002);

    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text =
        runTool(QStringLiteral("pdftotext"), {target, QStringLiteral("-")}).replace(blanks, QStringLiteral(" "));
    const QStringList names = boxNames(*shown.generator);
    ASSERT_EQ(names.size(), 30);
    QStringList missing;
    for (const QString &name : names)
        if (name.isEmpty() || !text.contains(name))
            missing.append(name);
    EXPECT_EQ(missing, QStringList());
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (!qpdf.isEmpty()) {
        int code = -1;
        runTool(qpdf, {QStringLiteral("--check"), target}, &code);
        EXPECT_EQ(code, 0) << "qpdf --check";
    }
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(PrintToFile, CancellingPrintToFilePrintsNothing)
{
    CStrayQuestionGuard guard;
    prompter.OnModal([&](QDialog &dialog) {
        if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"))) {
            QTest::keyClick(printers, Qt::Key_End);
            QTest::keyClick(printers, Qt::Key_Return);
            if (dialog.isVisible()) // Enter was refused
                dialog.reject();
            return;
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(shown.view->DoPrint(false));
    EXPECT_TRUE(guard.texts.isEmpty())
        << "the platform asked a question of its own: " << guard.texts.join(u'|').toStdString();
    EXPECT_EQ(prompter.ModalRuns(), 2);
    EXPECT_EQ(prompter.Prompts().size(), 0u);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(PrintToFile, TheGridsPrintDialogAsksForThePdfFileToo)
{
    const QString target = path("Grid.pdf");
    CStrayQuestionGuard guard;
    prompter.OnModal([&](QDialog &dialog) {
        if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"))) {
            QTest::keyClick(printers, Qt::Key_End);
            QTest::keyClick(printers, Qt::Key_Return);
            if (dialog.isVisible()) // Enter was refused
                dialog.reject();
            return;
        }
        auto *names = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
        if (!names || !names->lineEdit()) {
            dialog.reject();
            return;
        }
        names->lineEdit()->selectAll();
        QTest::keyClicks(names->lineEdit(), target);
        QTest::keyClick(names->lineEdit(), Qt::Key_Return);
    });
    CGridPrintDialog grids;
    IGridPrintDialog::CRequest request;
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_EQ(grids.Run(request, printer), IGridPrintDialog::EAnswer::Ok);
    EXPECT_TRUE(guard.texts.isEmpty())
        << "the platform asked a question of its own: " << guard.texts.join(u'|').toStdString();
    EXPECT_EQ(prompter.ModalRuns(), 2);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), target);
}

TEST_F(PrintToFile, AFileThatCannotBeWrittenWholeIsReportedAndChangesNoFile)
{
    const struct
    {
        const char *what;
        const char *target;
        rlim_t sizeLimit; ///< 0: none
    } cases[] = {
        {"a folder that does not exist", "no such folder/Out.pdf", 0},
        {"a file-size limit reached while the pages are written", "Out.pdf", 6000},
    };
    const QByteArray formerBytes("the former file, which a failed print leaves as it was");
    for (const auto &c : cases) {
        const QString target = path(c.target);
        const bool hasFormer = QFileInfo(target).dir().exists();
        if (hasFormer) {
            QFile former(target);
            ASSERT_TRUE(former.open(QIODevice::WriteOnly));
            former.write(formerBytes);
        }
        const size_t promptsBefore = prompter.Prompts().size();
        settings().m_printWhat = CPrintSettings::pwProject;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        struct rlimit kept = {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
        if (c.sizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {c.sizeLimit, kept.rlim_max};
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        const bool printed = shown.view->DoPrintEx(printer);
        ::setrlimit(RLIMIT_FSIZE, &kept);
        EXPECT_FALSE(printed) << c.what;
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), promptsBefore + 1) << c.what;
        EXPECT_TRUE(prompts.back().text.contains(target)) << prompts.back().text.toStdString();
        EXPECT_TRUE(prompts.back().text.contains(QStringLiteral("No file was changed")));
        EXPECT_EQ(prompts.back().icon, zt::platform::MB_ICONWARNING);
        if (hasFormer) {
            QFile former(target);
            ASSERT_TRUE(former.open(QIODevice::ReadOnly));
            EXPECT_EQ(former.readAll(), formerBytes) << c.what;
        }
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral(".*.part")},
                                                QDir::Files | QDir::Hidden),
                  QStringList())
            << "nothing half-written stays behind: " << c.what;
    }
}

} // namespace kvx::test::PrintToFileTest
