// The document template and the chart document in the test process, over an application that
// holds no main window: the template's document strings, new charts by mode, and the saving of
// a converted chart where the command line says.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::DocTemplateTest {

/// An application without a main window, as a batch run is.
class CTemplateTestHost final : public CZentrelBaseApp, public IDocumentHost
{
public:
    CChartAppImpl *HostServices() override { return this; }
    XProject *GetPendingProject() const override { return nullptr; }
    int GetNewChartMode() const override { return mode; }
    const CParamParser *GetRunningCommandLine() const override { return nullptr; }
    QMainWindow *HostMainWindow() const override { return nullptr; }
    void BringHostToFront() override {}
    void AddToRecentFileList(const QString &) override {}
    void SetExitCode(unsigned code) override { exitCode = code; }
    void OnDocumentsChanged() override {}

    int mode = 1;
    unsigned exitCode = 0;
};

/// A generated organisation written by the engine to `path`.
bool writeChart(CTemplateTestHost &host, const QString &path, int boxes)
{
    XPtr<CProject> project = CProject::MakeProject(&host);
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        written = generator.Build() == COrgGenerator::EBuild::Built &&
                  XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The differences between the charts the engine opens from `first` and `second` (one line
/// saying so when one of them does not open), outside the dates and times a save and an open
/// give the project and its key counter: the bytes of two saves of one chart differ in them.
std::vector<std::string> chartDifferences(CTemplateTestHost &host, const QString &first,
                                          const QString &second)
{
    auto open = [&host](const QString &path) {
        XProject *read = nullptr;
        XOpenProjectFile(&read, &host, path.toStdWString().c_str(), ftCurrentChart, -1);
        XPtr<CProject> project;
        project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
        return project;
    };
    XPtr<CProject> a = open(first), b = open(second);
    std::vector<std::string> differences;
    if (!a || !b) {
        differences.push_back("a chart did not open");
    } else {
        differences = test::CProjectComparer::Differences(
            *a, *b, test::CComparerDrops::SaveAndOpenDates());
    }
    for (CProject *project : {a.Get(), b.Get()})
        if (project)
            project->ClearHistory(true, true);
    return differences;
}

TEST(DocTemplate, DocumentStrings)
{
    CTemplateTestHost host;
    CZTDocTemplate docTemplate(host);
    struct Row
    {
        int index;
        const char *text;
    };
    const Row rows[] = {
        {CZTDocTemplate::docName, "Untitled"},
        {CZTDocTemplate::fileNewName, "Veltrane Zentrel"},
        {CZTDocTemplate::filterName, "Zentrel Chart Files(*.ztx)"},
        {CZTDocTemplate::filterExt, ".ztx"},
        {CZTDocTemplate::regFileTypeId, "VeltraneZentrel11.Chart"},
        {CZTDocTemplate::regFileTypeName, "Veltrane Zentrel Chart"},
    };
    for (const Row &row : rows) {
        QString text;
        EXPECT_TRUE(docTemplate.GetDocString(text, row.index)) << row.index;
        EXPECT_EQ(text, QString::fromLatin1(row.text)) << row.index;
    }
    QString none;
    EXPECT_FALSE(docTemplate.GetDocString(none, 7));
}

TEST(DocTemplate, NewChartsByMode)
{
    struct Row
    {
        int mode;
        bool made;
        bool modified;
    };
    // Mode 1 is an empty chart, 5 a blank one that starts modified; the wizards, the import
    // and the collaboration exchange make nothing yet.
    const Row rows[] = {{1, true, false}, {5, true, true},   {2, false, false}, {3, false, false},
                        {4, false, false}, {6, false, false}, {7, false, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mode);
        CTemplateTestHost host;
        host.mode = row.mode;
        CZTDocTemplate docTemplate(host);
        CZentrelDoc *document = docTemplate.OpenDocumentFile(nullptr, true);
        ASSERT_EQ(document != nullptr, row.made);
        EXPECT_EQ(docTemplate.GetDocuments().size(), row.made ? 1u : 0u);
        if (!document)
            continue;
        EXPECT_NE(document->GetProject(), nullptr);
        EXPECT_EQ(document->IsModified(), row.modified);
        EXPECT_EQ(document->GetTitle(), QStringLiteral("Untitled1"));
        EXPECT_TRUE(document->GetPathName().isEmpty());
    }
}

TEST(DocTemplate, AConvertedChartReplacesAnExistingTargetOnlyWhenToldAndReportsAFailedSave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CTemplateTestHost host;
    const QString source = folder.filePath(QStringLiteral("source.ztx"));
    ASSERT_TRUE(writeChart(host, source, 12));
    const QByteArray old("the file that was there before");
    struct Row
    {
        const char *name;
        QString target;     ///< the second file of the line; empty: beside the source
        bool exists;        ///< the target exists before
        bool yes;           ///< "-y" is given
        unsigned code;      ///< what the conversion answers
        bool written;       ///< the target holds the chart afterwards
    };
    const Row rows[] = {
        {"new target", folder.filePath(QStringLiteral("a.ztx")), false, false, 0, true},
        {"existing target kept", folder.filePath(QStringLiteral("b.ztx")), true, false,
         CZTDocTemplate::kConvertTargetKeptCode, false},
        {"existing target replaced with -y", folder.filePath(QStringLiteral("c.ztx")), true,
         true, 0, true},
        {"target in a missing folder", folder.filePath(QStringLiteral("none/d.ztx")), false,
         true, CZTDocTemplate::kConvertSaveFailedCode, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.exists) {
            QFile out(row.target);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(old);
        }
        CZentrelDoc document(&host);
        ASSERT_TRUE(document.OnOpenDocument(source.toStdWString().c_str()));
        QStringList line{QStringLiteral("-c"), source, row.target};
        if (row.yes)
            line.append(QStringLiteral("-y"));
        CParamParser runner;
        ASSERT_EQ(runner.ParseArguments(line, false), CParamParser::eOk);
        EXPECT_EQ(CZTDocTemplate::SaveConversion(document, source, runner), row.code);
        const QByteArray after = contentOf(row.target);
        if (row.written) {
            EXPECT_NE(after, old);
            const std::vector<std::string> differences = chartDifferences(host, row.target, source);
            EXPECT_TRUE(differences.empty()) << differences.front();
        } else if (row.exists) {
            EXPECT_EQ(after, old);
        } else {
            EXPECT_FALSE(QFileInfo::exists(row.target));
        }
        document.OnCloseDocument();
    }
}

} // namespace kvx::test::DocTemplateTest
