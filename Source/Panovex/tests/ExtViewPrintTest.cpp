// The extended view's print road: the pages a page range and its copies print, collated or
// not, on a view that records the pages it is asked to draw; a cancel during a print to a file
// leaves no file and the file that was there before as it was; a book printed to PDF has one
// page per printed page, each on the paper its sub-chart was laid out for, shows every box's
// name and passes the PDF checker; a list of sub-charts of a uniform chart prints at the size
// of its largest one. The charts are in the new chart's design: every box shows its person's
// name, title and department.

#include "Common/TestSupport/ImageCompare.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/Grid/PrintingDialog.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PrintSettings.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace kvx::test::ExtViewPrintTest {

TEST(ExtViewPrint, ThePagesOfARangeAndItsCopies)
{
    const struct
    {
        std::vector<int> list; ///< empty: all pages
        int copies;
        bool collate;
        int pageCount;
        std::vector<int> printed;
    } cases[] = {
        {{2, 4}, 3, true, 5, {2, 4, 2, 4, 2, 4}},
        {{2, 4}, 3, false, 5, {2, 2, 2, 4, 4, 4}},
        {{2, 9}, 2, true, 5, {2, 2}},        // a page beyond the book is left out
        {{}, 2, true, 3, {1, 2, 3, 1, 2, 3}},
        {{}, 2, false, 2, {1, 1, 2, 2}},
        {{3, -1}, 1, false, 5, {3, 4, 5}},
        {{}, 1, false, 0, {}},
    };
    for (const auto &c : cases) {
        CPrintSettings settings;
        settings.m_allPages = c.list.empty();
        settings.m_pageList = c.list;
        settings.m_copies = c.copies;
        settings.m_collate = c.collate;
        EXPECT_EQ(CZTExtView::PrintedPages(settings, c.pageCount), c.printed)
            << c.copies << c.collate;
    }
}

/// A print view that records the pages it draws; it may cancel the job at a page.
class CRecordingPrintView final : public CZTExtView
{
public:
    void OnPrint(QPainter &painter, CPrintInfo *info) override
    {
        drawn.push_back(int(info->m_nCurPage));
        if (int(drawn.size()) == cancelAt)
            CZTPrintingDialog::SetUserAbort(true);
        CZTExtView::OnPrint(painter, info);
    }
    std::vector<int> drawn;
    int cancelAt = -1;
};

/// A generated chart in the new chart's design whose boxes start sub-charts of their own.
struct SSplitChart
{
    explicit SSplitChart(int boxes, std::vector<int> splits)
        : org(boxes, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
              COrgGenerator::EDesign::Default)
    {
        if (!org.built)
            return;
        chart = dynamic_cast<CChart *>(org.generator->Charts().front());
        for (int box : splits) {
            CDoingScope step(org.project.Get());
            XPtr<XChSubChart> made;
            if (org.generator->Boxes()[std::size_t(box)]->CreateSubChart(&made, true) && made)
                subCharts.push_back(made);
        }
    }
    /// The full names the boxes show, the top box first.
    QStringList Names() const
    {
        QStringList names;
        const int field =
            int(org.generator->Fields().Fields()[COrgFields::designedNameField]->GetId());
        for (CPosition *box : org.generator->Boxes()) {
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
    void SetPageFlags(std::int32_t flags, std::int32_t extraMembers = 0,
                      XChSubChart *subChart = nullptr)
    {
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart->GetChartSubChart(&main) && main);
        XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mPrintOptions | extraMembers);
        page.m_pageFlags = flags;
        XObj *target = subChart ? static_cast<XObj *>(subChart) : static_cast<XObj *>(main.Get());
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(target, &page)), 0);
    }
    CGeneratedChart org;
    CChart *chart = nullptr;
    std::vector<XPtr<XChSubChart>> subCharts;
};

QString runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    if (exitCode)
        *exitCode = process.exitCode();
    if (!exitCode && process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The page sizes (points) pdfinfo reads, one per page.
std::vector<QSizeF> pdfPageSizes(const QString &file)
{
    std::vector<QSizeF> sizes;
    const QString sized = runTool(QStringLiteral("pdfinfo"),
                                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                   QStringLiteral("9999"), file});
    static const QRegularExpression size(
        QStringLiteral("^Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"),
        QRegularExpression::MultilineOption);
    for (auto it = size.globalMatch(sized); it.hasNext();) {
        const auto match = it.next();
        sizes.push_back(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()));
    }
    return sizes;
}

/// Each page of a PDF file as pdftoppm draws it at `dpi`.
std::vector<QImage> pdfRasters(const QString &file, const QString &prefix, int dpi, int pages)
{
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), file, prefix});
    std::vector<QImage> out;
    const int digits = int(QString::number(pages).size());
    for (int page = 1; page <= pages; ++page)
        out.push_back(QImage(prefix + QStringLiteral("-%1.png").arg(page, digits, 10, QLatin1Char('0'))));
    return out;
}

class ExtViewPrintJob : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(split.org.built && split.subCharts.size() == 2u);
        saved = *view.GetPrintSettings(CZTExtView::psPrint);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file());
        CZTPrintingDialog::SetUserAbort(false);
    }
    void TearDown() override
    {
        *view.GetPrintSettings(CZTExtView::psPrint) = saved;
        CZTPrintingDialog::SetUserAbort(false);
    }
    QString file() const { return folder.filePath(QStringLiteral("Output.pdf")); }
    CPrintSettings &settings() { return *view.GetPrintSettings(CZTExtView::psPrint); }

    QTemporaryDir folder;
    SSplitChart split{40, {3, 9}};
    CRecordingPrintView view;
    QPrinter printer{QPrinter::HighResolution};
    CPrintSettings saved;
};

TEST_F(ExtViewPrintJob, CollatedAndUncollatedCopiesDrawTheirPagesInTurn)
{
    view.AddChartToPrint(split.chart);
    ASSERT_GE(view.GetCountPages(), 3);
    for (bool collate : {true, false}) {
        settings().m_allPages = false;
        settings().m_pageList = {2, 3};
        settings().m_copies = 3;
        settings().m_collate = collate;
        view.drawn.clear();
        printer.setOutputFileName(file());
        ASSERT_TRUE(view.DoPrinting(printer, CZTExtView::psPrint));
        EXPECT_EQ(view.drawn, collate ? (std::vector<int>{2, 3, 2, 3, 2, 3})
                                      : (std::vector<int>{2, 2, 2, 3, 3, 3}));
        EXPECT_EQ(pdfPageSizes(file()).size(), 6u);
    }
}

TEST_F(ExtViewPrintJob, ACancelDuringAPrintToAFileLeavesTheFormerFileAsItWas)
{
    view.AddChartToPrint(split.chart);
    {
        QFile former(file());
        ASSERT_TRUE(former.open(QIODevice::WriteOnly));
        former.write("the former file");
    }
    view.cancelAt = 2;
    EXPECT_FALSE(view.DoPrinting(printer, CZTExtView::psPrint));
    EXPECT_EQ(view.drawn.size(), 2u) << "the job stops at the cancel";
    QFile former(file());
    ASSERT_TRUE(former.open(QIODevice::ReadOnly));
    EXPECT_EQ(former.readAll(), QByteArray("the former file"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "nothing half-written stays behind";
    QFile::remove(file());
    view.drawn.clear();
    CZTPrintingDialog::SetUserAbort(false);
    EXPECT_FALSE(view.DoPrinting(printer, CZTExtView::psPrint));
    EXPECT_FALSE(QFile::exists(file())) << "no file where there was none";
}

TEST_F(ExtViewPrintJob, ABookWhosePagesDifferPrintsEachOnItsOwnPaper)
{
    // The project's second chart prints on portrait paper, the first on landscape.
    ASSERT_EQ(split.org.generator->Charts().size(), 2u);
    auto *second = dynamic_cast<CChart *>(split.org.generator->Charts()[1]);
    XPtr<XChSubChart> secondMain;
    ASSERT_TRUE(second && second->GetChartSubChart(&secondMain) && secondMain);
    XPtr<XChSubChart> firstMain;
    ASSERT_TRUE(split.chart->GetChartSubChart(&firstMain) && firstMain);
    for (auto [subChart, orientation] :
         {std::pair{firstMain.Get(), CSubChartStyle::orientLandscape},
          std::pair{secondMain.Get(), CSubChartStyle::orientPortrait}}) {
        XPropAuto<CSubChartStyleProp> paper(CSubChartStyle::mOrientation);
        paper.m_orientation = orientation;
        ASSERT_EQ(split.org.project->ExecuteCommand(XCommand(static_cast<XObj *>(subChart), &paper)),
                  0);
    }
    view.AddProjectToPrint(split.org.project.Get());
    const int pages = view.GetCountPages();
    ASSERT_GE(pages, 3);
    ASSERT_TRUE(view.DoPrinting(printer, CZTExtView::psPrint));
    const std::vector<QSizeF> sizes = pdfPageSizes(file());
    ASSERT_EQ(int(sizes.size()), pages);
    for (int page = 1; page <= pages; ++page) {
        CZTPrintElem *element = view.GetRenderElement(page - 1);
        ASSERT_TRUE(element);
        const CZTPrintInfo *info = element->GetZTPrintInfo(false);
        ASSERT_TRUE(info);
        const bool wide = sizes[std::size_t(page - 1)].width() > sizes[std::size_t(page - 1)].height();
        EXPECT_EQ(wide, info->m_landscape) << page;
        const double longSide = std::max(info->m_paperSize.cx, info->m_paperSize.cy) * 72.0;
        EXPECT_NEAR(std::max(sizes[std::size_t(page - 1)].width(),
                             sizes[std::size_t(page - 1)].height()),
                    longSide, 2.0)
            << page;
    }
    // The same pages painted by the view's own print loop, drawn at the same resolution.
    QPrinter own(QPrinter::HighResolution);
    own.setOutputFormat(QPrinter::PdfFormat);
    const QString ownFile = folder.filePath(QStringLiteral("own.pdf"));
    own.setOutputFileName(ownFile);
    ASSERT_TRUE(view.PrintPages(own));
    constexpr int dpi = 40;
    const std::vector<QImage> printed =
        pdfRasters(file(), folder.filePath(QStringLiteral("printed")), dpi, pages);
    const std::vector<QImage> painted =
        pdfRasters(ownFile, folder.filePath(QStringLiteral("painted")), dpi, pages);
    for (int page = 0; page < pages; ++page) {
        ASSERT_FALSE(printed[std::size_t(page)].isNull()) << page;
        const zt::test::ImageDifference difference =
            zt::test::compareImages(printed[std::size_t(page)], painted[std::size_t(page)]);
        EXPECT_TRUE(difference.sameSize) << page;
        EXPECT_LE(difference.share(), 0.002) << page;
    }
    int wide = 0;
    for (const QSizeF &size : sizes)
        wide += size.width() > size.height() ? 1 : 0;
    EXPECT_GT(wide, 0);
    EXPECT_LT(wide, int(sizes.size())) << "the pages differ";
    // Every box's name is on the pages (a box is printed on its chart's page or on its
    // sub-chart's), a run of blanks for each line break of the boxes.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = runTool(QStringLiteral("pdftotext"), {file(), QStringLiteral("-")})
                             .replace(blanks, QStringLiteral(" "));
    const QStringList names = split.Names();
    ASSERT_EQ(names.size(), 40);
    QStringList missing;
    for (const QString &name : names)
        if (name.isEmpty() || !text.contains(name))
            missing.append(name);
    EXPECT_EQ(missing, QStringList());
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (!qpdf.isEmpty()) {
        int code = -1;
        runTool(qpdf, {QStringLiteral("--check"), file()}, &code);
        EXPECT_EQ(code, 0) << "qpdf --check";
    }
}

TEST_F(ExtViewPrintJob, ASubChartListOfAUniformChartPrintsAtItsLargestSize)
{
    split.SetPageFlags(CSubChartStyle::pfUniformScaling);
    ASSERT_TRUE(CZTExtView::IsUniformScaleEnabled(split.chart));
    CZTExtView all;
    all.AddChartToPrint(split.chart);
    const CDSize largest = all.GetChartUniformSize(split.chart);
    CPrintSettings &list = *view.GetPrintSettings(CZTExtView::psSubchartList);
    const CPrintSettings listSaved = list;
    list = CPrintSettings();
    list.m_printToFile = true;
    struct SFileView final : CZTExtView
    {
        bool GetPrintFile(QString &path) override
        {
            path = target;
            return true;
        }
        QString target;
    } fileView;
    fileView.target = file();
    std::vector<XChSubChart *> chosen{split.subCharts.back().Get()};
    EXPECT_TRUE(fileView.DoPrintSubcharts(chosen, true));
    ASSERT_EQ(fileView.RenderElements().size(), 1u);
    const CDSize printed = dynamic_cast<CTessarin *>(fileView.RenderElements().front())
                               ->Geometry()
                               .GetSizeWithoutViewMargins();
    EXPECT_NEAR(printed.cx, largest.cx, 1e-6);
    EXPECT_NEAR(printed.cy, largest.cy, 1e-6);
    EXPECT_TRUE(fileView.UniformList().IsEmpty());
    EXPECT_FALSE(pdfPageSizes(file()).empty());
    std::vector<XChSubChart *> none;
    EXPECT_FALSE(fileView.DoPrintSubcharts(none, true));
    list = listSaved;
}

TEST(ExtViewPrint, ThePrintViewIsAChildNeverShown)
{
    QWidget main;
    main.resize(300, 200);
    main.show();
    std::unique_ptr<CZTExtView> view = CZTExtView::CreatePrintView(&main);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parentWidget(), &main);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1, 1));
    std::vector<XChSubChart *> none;
    EXPECT_FALSE(view->DoPrintSubcharts(none, 1)) << "an empty list prints nothing";
}

} // namespace kvx::test::ExtViewPrintTest

#include "Common/TestSupport/RecordingPrompter.h"
#include "ExtViewTestSupport.h"
#include "Panovex/Printing/PrintDlgEx.h"
#include "Platform/DateTime/OleDate.h"
#include "Tessarin/Elements/ZTElementLists.h"

namespace kvx::test::ExtViewPrintTest {

TEST(ExtViewPrint, ThePrintCommandPrintsWhatItsSettingsNameWithAHiddenView)
{
    CExtViewChart shown(30, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CPrintSettings &settings = *shown.view->GetPrintSettings(CZTExtView::psPrint);
    const CPrintSettings saved = settings;
    zt::test::RecordingPrompter prompter;
    const struct
    {
        int what;
        int pages; ///< -1: nothing printed
    } cases[] = {
        {CPrintSettings::pwSubChart, 1},
        {CPrintSettings::pwChart, 1},
        {CPrintSettings::pwProject, 2}, // the generated project's two charts
        {CPrintSettings::pwSelection, 1}, // the box the view starts with selected
    };
    for (const auto &c : cases) {
        settings = CPrintSettings();
        settings.m_printWhat = c.what;
        settings.m_printAllLinkedDocs = true; // no linked documents: nothing follows
        const QString file = folder.filePath(QStringLiteral("what%1.pdf").arg(c.what));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        const int before = int(shown.view->RenderElements().size());
        EXPECT_EQ(shown.view->DoPrintEx(printer), c.pages > 0) << c.what;
        EXPECT_EQ(int(shown.view->RenderElements().size()), before) << "the view keeps its own";
        if (c.pages > 0)
            EXPECT_EQ(int(pdfPageSizes(file).size()), c.pages) << c.what;
        else
            EXPECT_FALSE(QFile::exists(file));
    }
    EXPECT_EQ(prompter.ModalRuns(), 0);
    settings = saved;
}

/// The boxes the chart objects of `view`'s render list show, all together.
int printedBoxes(const CZTExtView &view)
{
    int boxes = 0;
    for (CZTPrintElem *element : view.RenderElements())
        if (auto *chart = dynamic_cast<CTessarin *>(element)) {
            CZTBoxList list;
            chart->GetBoxList(&list, 0);
            boxes += list.GetCount();
        }
    return boxes;
}

TEST(ExtViewPrint, TheSelectionPrintsACopyOfItsBoxesAloneAndTheTimeIsRecorded)
{
    CExtViewChart shown(30, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CPrintSettings &settings = *shown.view->GetPrintSettings(CZTExtView::psPrint);
    const CPrintSettings saved = settings;
    settings = CPrintSettings();
    settings.m_printWhat = CPrintSettings::pwSelection;
    const QString file = folder.filePath(QStringLiteral("selection.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    double printedAt = 0;

    // Nothing selected: nothing to print, no file, no time recorded.
    shown.view->ClearSelection(false, false, false);
    EXPECT_FALSE(shown.view->HasPrintableSelection());
    EXPECT_FALSE(shown.view->CopySelectionToPrint());
    EXPECT_FALSE(shown.view->DoPrintEx(printer));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(shown.project->GetDate(1, printedAt));

    // Three boxes selected by the view's own selection command.
    CXPositionArray positions;
    for (std::size_t index : {1u, 4u, 7u})
        positions.AddItem(static_cast<XChPosition *>(shown.generator->Boxes()[index]));
    shown.view->DoSelectPosition(positions);
    ASSERT_EQ(shown.view->GetSelection()->GetCount(), 3);
    ASSERT_TRUE(shown.view->HasPrintableSelection());
    {
        XPtr<XProject> copy = shown.view->CopySelectionToPrint();
        ASSERT_TRUE(copy);
        EXPECT_NE(static_cast<XProject *>(copy.Get()), static_cast<XProject *>(shown.project.Get()));
        std::unique_ptr<CZTExtView> print = CZTExtView::CreatePrintView(nullptr);
        print->AddProjectToPrint(copy.Get());
        EXPECT_EQ(printedBoxes(*print), 3) << "the copy holds the selected boxes alone";
    }
    const int before = int(shown.view->RenderElements().size());
    const double start = zt::platform::oleDateNow();
    ASSERT_TRUE(shown.view->DoPrintEx(printer));
    EXPECT_EQ(pdfPageSizes(file).size(), 1u);
    EXPECT_EQ(int(shown.view->RenderElements().size()), before) << "the view keeps its own";
    EXPECT_EQ(shown.view->GetSelection()->GetCount(), 3) << "the selection stays";
    ASSERT_TRUE(shown.project->GetDate(1, printedAt)) << "the shown project was printed";
    EXPECT_GE(printedAt, start - 1.0 / 86400);
    EXPECT_LE(printedAt, zt::platform::oleDateNow() + 1.0 / 86400);
    settings = saved;
}

TEST(ExtViewPrint, PublishingPrintsTheRenderListOnThePrinterTheDialogStartedWith)
{
    CExtViewChart shown(20, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CPrintSettings &settings = *shown.view->GetPrintSettings(CZTExtView::psPublish);
    const CPrintSettings saved = settings;
    settings = CPrintSettings();
    settings.m_printToFile = true;
    zt::test::RecordingPrompter prompter;
    bool locked = false;
    bool whatOffered = true;
    prompter.OnModal([&](QDialog &dialog) {
        auto *printers = dialog.findChild<QWidget *>(QStringLiteral("printers"));
        auto *properties = dialog.findChild<QWidget *>(QStringLiteral("properties"));
        locked = printers && !printers->isEnabled() && properties && !properties->isEnabled();
        auto *print = dynamic_cast<CPrintDlgEx *>(&dialog);
        whatOffered = print && print->WhatButton(CPrintSettings::pwChart) != nullptr;
        dialog.reject();
    });
    EXPECT_FALSE(shown.view->DoPrintPublish(false)) << "a cancelled dialog prints nothing";
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_TRUE(locked) << "neither the printer nor its properties may change";
    EXPECT_FALSE(whatOffered) << "publishing prints what it prepared";
    double printedAt = 0;
    EXPECT_FALSE(shown.project->GetDate(1, printedAt));
    settings = saved;
}

} // namespace kvx::test::ExtViewPrintTest
