// The printing of linked documents: which link texts can name a document; a link held by many
// boxes is collected once; unticking every document prints nothing; an abort during the pause
// still sends the current document and no other; and only existing local documents reach the
// print system's "lp" (a stand-in first on PATH records what it is given).

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Panovex/Printing/LinkDocumentPrinter.h"
#include "Panovex/Printing/PrintLinks.h"
#include "Panovex/Printing/PrintLinksDlg.h"
#include "Panovex/Printing/PrintLinksProgressDlg.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <mutex>

namespace kvx::test::PrintLinksTest {

using namespace std::chrono_literals;
using nmPrintLinks::CLinkDocumentPrinter;
using nmPrintLinks::CPrintLinksDlg;
using nmPrintLinks::CPrintLinksProgressDlg;

TEST(PrintLinks, WhichTextsCanNameADocument)
{
    const struct
    {
        const char *text;
        bool printable;
    } cases[] = {
        {"", false},
        {"http://intranet/plan.pdf", false},
        {"https://intranet/plan.pdf", false},
        {"ftp://files/plan.pdf", false},
        {"mailto:someone@example.org", false},
        {"someone@example.org", false}, // one at sign inside: an e-mail address
        {"a@b", false},
        {"@start.pdf", true},
        {"end.pdf@", true},
        {"two@at@signs.pdf", true},
        {"HTTP://intranet/plan.pdf", true}, // the address test is case-sensitive
        {"/home/user/plan.pdf", true},
        {"plan.pdf", true},
        {"file:///home/user/plan.pdf", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nmPrintLinks::IsPrintableLink(QString::fromUtf8(c.text)), c.printable)
            << c.text;
}

/// A document printer that records the links it is handed.
class CRecordingDocumentPrinter final : public nmPrintLinks::ILinkDocumentPrinter
{
public:
    bool PrintLink(const QString &link) override
    {
        std::lock_guard lock(m_mutex);
        m_printed << link;
        return true;
    }
    QStringList Skipped() const override { return {}; }
    QStringList Printed() const
    {
        std::lock_guard lock(m_mutex);
        return m_printed;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_printed;
};

/// A generated chart whose link field holds documents on some boxes.
class PrintLinksChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        XPtr<XChFieldDef> made;
        {
            CDoingScope step(org.project.Get());
            linkDef = org.NewFieldDef(1, "Documents");
        }
        ASSERT_GT(linkDef, 0);
        ASSERT_TRUE(org.project->GetFieldDef(linkDef, &made) && made);
        fieldDef = made;
        XPropAuto<CFieldDefStyleProp> linked(CFieldDefStyle::mLink);
        linked.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(static_cast<XObj *>(fieldDef.Get()), &linked)),
                  0);
    }
    void setLink(int box, const QString &link)
    {
        CFieldVal *value = box_field_value::ValueOf(org.generator->Boxes()[std::size_t(box)],
                                                    fieldDef.Get());
        ASSERT_NE(value, nullptr);
        XPropAuto<CFieldValStyleProp> target(CFieldValStyle::mLink);
        target.m_link.SetText(link);
        ASSERT_EQ(org.project->ExecuteCommand(
                      XCommand::ForValue(static_cast<XObj *>(value), &target)),
                  0);
    }
    std::vector<XChSubChart *> printed() { return {org.subChart.Get()}; }

    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, true,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    XPtr<XChFieldDef> fieldDef;
    int linkDef = -1;
};

TEST_F(PrintLinksChart, ALinkHeldByManyBoxesIsCollectedOnceAndAddressesAreLeftOut)
{
    EXPECT_TRUE(nmPrintLinks::HasPrintableLinks(org.project.Get())) << "a link field exists";
    EXPECT_TRUE(nmPrintLinks::CollectLinkTexts(printed()).isEmpty()) << "no box holds a link";
    setLink(1, QStringLiteral("/plans/budget.pdf"));
    setLink(3, QStringLiteral("/plans/budget.pdf"));
    setLink(5, QStringLiteral("/plans/budget.pdf"));
    setLink(6, QStringLiteral("https://intranet/budget.pdf"));
    setLink(7, QStringLiteral("boss@example.org"));
    setLink(8, QStringLiteral("notes.txt"));
    const QStringList links = nmPrintLinks::CollectLinkTexts(printed());
    EXPECT_EQ(links.count(QStringLiteral("/plans/budget.pdf")), 1);
    EXPECT_TRUE(links.contains(QStringLiteral("notes.txt")));
    EXPECT_EQ(links.size(), 2) << links.join(u' ').toStdString();
    EXPECT_TRUE(nmPrintLinks::CollectLinkTexts({}).isEmpty());
}

TEST(PrintLinks, AProjectWithoutLinkFieldsOrDrawingLinksHasNone)
{
    CGeneratedChart org{6, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    EXPECT_FALSE(nmPrintLinks::HasPrintableLinks(org.project.Get()));
    EXPECT_FALSE(nmPrintLinks::HasPrintableLinks(nullptr));
}

TEST_F(PrintLinksChart, EveryDocumentUntickedShowsNoProgress)
{
    setLink(2, QStringLiteral("/plans/a.pdf"));
    setLink(4, QStringLiteral("/plans/b.pdf"));
    zt::test::RecordingPrompter prompter;
    QStringList offered;
    prompter.OnModal([&](QDialog &shown) {
        auto *choice = dynamic_cast<CPrintLinksDlg *>(&shown);
        ASSERT_NE(choice, nullptr) << "only the choice of documents opens";
        for (int i = 0; i < choice->List()->count(); ++i) {
            offered << choice->List()->item(i)->text();
            EXPECT_EQ(choice->List()->item(i)->checkState(), Qt::Checked);
        }
        QTest::mouseClick(choice->SelectNoneButton(), Qt::LeftButton);
        QTest::mouseClick(choice->OkButton(), Qt::LeftButton);
    });
    CRecordingDocumentPrinter printer;
    nmPrintLinks::SPrintLinksRun run;
    run.printer = &printer;
    run.pause = 0ms;
    EXPECT_TRUE(nmPrintLinks::CollectPrintLinks(printed(), run).isEmpty());
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(prompter.ModalRuns(), 1) << "no progress dialog";
    EXPECT_TRUE(printer.Printed().isEmpty());
}

TEST_F(PrintLinksChart, TheTickedDocumentsAreEachPrintedOnce)
{
    setLink(2, QStringLiteral("/plans/a.pdf"));
    setLink(4, QStringLiteral("/plans/b.pdf"));
    setLink(5, QStringLiteral("/plans/a.pdf"));
    zt::test::RecordingPrompter prompter;
    // The progress window ends itself when its worker has handed every document on (maybe
    // before the test is first asked to drive it).
    prompter.OnModal([&](QDialog &shown) {
        if (auto *choice = dynamic_cast<CPrintLinksDlg *>(&shown)) {
            for (int i = 0; i < choice->List()->count(); ++i)
                if (choice->List()->item(i)->text() == QStringLiteral("/plans/b.pdf"))
                    choice->List()->item(i)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(choice->OkButton(), Qt::LeftButton);
            return;
        }
        EXPECT_NE(dynamic_cast<CPrintLinksProgressDlg *>(&shown), nullptr);
    });
    CRecordingDocumentPrinter printer;
    nmPrintLinks::SPrintLinksRun run;
    run.printer = &printer;
    run.pause = 0ms;
    EXPECT_EQ(nmPrintLinks::CollectPrintLinks(printed(), run), QStringList{"/plans/a.pdf"});
    EXPECT_EQ(printer.Printed(), QStringList{"/plans/a.pdf"});
    EXPECT_EQ(prompter.ModalRuns(), 2);
    ASSERT_EQ(prompter.ModalResults().size(), 2u);
    EXPECT_EQ(prompter.ModalResults().back(), CPrintLinksProgressDlg::kAllPrinted);
}

TEST(PrintLinks, AnAbortDuringThePauseSendsTheCurrentDocumentOnly)
{
    zt::test::RecordingPrompter prompter;
    CRecordingDocumentPrinter printer;
    const QStringList links{"/a.pdf", "/b.pdf", "/c.pdf"};
    CPrintLinksProgressDlg progress(links, printer, 300ms);
    QString shownDuringPause;
    prompter.OnModal([&](QDialog &) {
        EXPECT_EQ(progress.CounterLabel()->text(), QStringLiteral("Printed 0 of 3"));
        QTest::qWait(100); // the worker is in the pause before the first document
        shownDuringPause = progress.LinkName();
        QTest::mouseClick(progress.AbortButton(), Qt::LeftButton);
        EXPECT_TRUE(progress.IsAbort());
        EXPECT_TRUE(printer.Printed().isEmpty()) << "still in the pause";
    });
    EXPECT_EQ(zt::platform::prompter().RunModal(&progress), CPrintLinksProgressDlg::kAborted);
    EXPECT_EQ(shownDuringPause, QStringLiteral("/a.pdf"));
    EXPECT_EQ(printer.Printed(), QStringList{"/a.pdf"});
    EXPECT_EQ(progress.CounterLabel()->text(), QStringLiteral("Printed 1 of 3"));
}

/// A folder with a stand-in "lp" first on PATH that writes its arguments, one a line, to a
/// file; the former PATH comes back when the holder goes.
class PrintLinksLp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid() && docs.isValid());
        const QString lp = bin.filePath(QStringLiteral("lp"));
        QFile script(lp);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" +
                     QFile::encodeName(record()) + "\"; done\nprintf '=\\n' >> \"" +
                     QFile::encodeName(record()) + "\"\n");
        script.close();
        ASSERT_TRUE(QFile::setPermissions(lp, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner));
        formerPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + formerPath);
        write(QStringLiteral("plan.pdf"), "%PDF-1.4\n%%EOF\n");
        write(QStringLiteral("notes.txt"), "some notes\n");
        write(QStringLiteral("table.ods"), "PK\x03\x04 not a printable kind");
        write(QStringLiteral("-dash.txt"), "a name like an option\n");
        write(QStringLiteral("run.sh"), "#!/bin/sh\necho no\n");
        QFile::setPermissions(docs.filePath(QStringLiteral("run.sh")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(QStringLiteral("tool.txt"), "#!/bin/sh\necho a program named as text\n");
        QFile::setPermissions(docs.filePath(QStringLiteral("tool.txt")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(docs.path()).mkdir(QStringLiteral("folder.pdf"));
    }
    void TearDown() override { qputenv("PATH", formerPath); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(docs.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString record() const { return bin.filePath(QStringLiteral("calls.txt")); }
    QStringList calls() const
    {
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString doc(const char *name) const { return docs.filePath(QString::fromUtf8(name)); }

    QTemporaryDir bin;
    QTemporaryDir docs;
    QByteArray formerPath;
};

TEST_F(PrintLinksLp, OnlyExistingLocalDocumentsReachThePrintSystem)
{
    const struct
    {
        QString link;
        QString printedPath; ///< empty: never reaches lp
    } cases[] = {
        {doc("plan.pdf"), doc("plan.pdf")},
        {QStringLiteral("file://") + doc("notes.txt"), doc("notes.txt")},
        {QStringLiteral("plan.pdf"), doc("plan.pdf")},   // relative to the chart's folder
        {QStringLiteral("-dash.txt"), doc("-dash.txt")}, // after "--": no option
        {QStringLiteral("http://intranet/plan.pdf"), {}},
        {QStringLiteral("HTTP://intranet/plan.pdf"), {}},
        {QStringLiteral("file://host/share/plan.pdf"), {}},
        {QStringLiteral("//host/share/x"), {}},
        {QStringLiteral("\\\\host\\share\\x"), {}},
        {doc("missing.pdf"), {}},
        {doc("folder.pdf"), {}},
        {doc("run.sh"), {}},
        {doc("tool.txt"), {}}, // execute bits: never printed, whatever its name
        {doc("table.ods"), {}},
        {QStringLiteral("../") + QFileInfo(docs.path()).fileName() + QStringLiteral("/run.sh"), {}},
    };
    CLinkDocumentPrinter printer(docs.path(), QStringLiteral("office"));
    QStringList skipped;
    for (const auto &c : cases) {
        QFile::remove(record());
        EXPECT_EQ(printer.PrintLink(c.link), !c.printedPath.isEmpty()) << c.link.toStdString();
        if (c.printedPath.isEmpty()) {
            EXPECT_TRUE(calls().isEmpty()) << c.link.toStdString();
            skipped << c.link;
        } else {
            EXPECT_EQ(calls(), (QStringList{"-d", "office", "--", c.printedPath, "="}))
                << c.link.toStdString();
        }
    }
    EXPECT_EQ(printer.Skipped(), skipped) << "each refused link listed once, in order";
    printer.PrintLink(doc("run.sh"));
    EXPECT_EQ(printer.Skipped().size(), skipped.size());
}

TEST_F(PrintLinksLp, WithoutAChartFolderARelativeLinkIsRefused)
{
    CLinkDocumentPrinter printer({}, {});
    EXPECT_FALSE(printer.PrintLink(QStringLiteral("plan.pdf")));
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_TRUE(printer.PrintLink(doc("plan.pdf")));
    EXPECT_EQ(calls(), (QStringList{"--", doc("plan.pdf"), "="}));
}

TEST(PrintLinks, RelativeLinksAreTakenBesideTheChartFileTheProjectWasOpenedFrom)
{
    CGeneratedChart org{6, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    EXPECT_TRUE(CZTExtView::ChartFolderOf(org.subChart.Get()).isEmpty()) << "not saved yet";
    EXPECT_TRUE(CZTExtView::ChartFolderOf(nullptr).isEmpty());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::wstring file = QDir(folder.path()).filePath(QStringLiteral("team.ztx")).toStdWString();
    ASSERT_EQ(static_cast<XProject *>(org.project.Get())->SaveToFile(file.c_str(), 0), 0);
    XPtr<CProject> reopened = CProject::MakeProject();
    reopened->Attach();
    ASSERT_EQ(static_cast<XProject *>(reopened.Get())->OpenFile(file.c_str(), 0), 0);
    std::vector<XPtr<XObj>> charts = projectChartsInOrder(*reopened);
    ASSERT_FALSE(charts.empty());
    auto *chart = dynamic_cast<XChart *>(charts.front().Get());
    XPtr<XChSubChart> main;
    ASSERT_TRUE(chart && chart->GetChartSubChart(&main) && main);
    EXPECT_EQ(CZTExtView::ChartFolderOf(main.Get()), QFileInfo(folder.path()).absoluteFilePath());
    main.Release();
    reopened->ClearHistory(true, true);
    reopened->Detach();
}

} // namespace kvx::test::PrintLinksTest
