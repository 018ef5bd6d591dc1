// The chart of the document's current view written as a picture of each type or as a small
// HTML page beside a JPEG picture: the first free picture name, the page's exact bytes, the
// picture's percent-encoded reference that readers resolve to the picture whatever the name
// holds, a page that cannot be written reported with the one message, every picture type in
// its own format, and nothing without a view.

#include "DocTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QImageReader>
#include <QtCore/QUrl>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

namespace kvx::test::ChartPictureExportTest {

class ChartPictureExport : public ::testing::Test
{
protected:
    ChartPictureExport()
        : document(app)
    {
        if (!document.Generate(8))
            return;
        subChart = document.FirstSubChart();
        view = std::make_unique<CZTView>();
        view->resize(400, 300);
        view->OnInitialUpdate();
        if (subChart)
            view->Init(subChart.Get());
        document.SetCurrentView(view.get());
    }
    ~ChartPictureExport() override
    {
        document.SetCurrentView(nullptr);
        view.reset();
        subChart.Release();
    }
    QString Name(const QString &name) const { return QDir(folder).filePath(name); }
    static QByteArray Page(const QByteArray &picture)
    {
        return "<html>\r\n<head>\r\n"
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
               "<meta name=\"GENERATOR\" content=\"Veltrane Zentrel 2012\">\r\n"
               "</head><body>\r\n<p><img border=\"0\" src=\"" +
               picture + "\"></p>\r\n</body></html>";
    }
    bool Html(const QString &name)
    {
        const std::wstring path = Name(name).toStdWString();
        return document.SaveAsHTML(path.c_str(), view.get(), false);
    }

    CDocTestApp app;
    zt::test::RecordingPrompter prompter;
    CTestChartDocument document;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTView> view;
    QString folder = zt::test::makeTempFolder(QStringLiteral("export"));
};

TEST_F(ChartPictureExport, ThePageTakesTheFirstFreePictureNameAndNamesItAlone)
{
    ASSERT_TRUE(view && view->GetTessarin());
    ASSERT_TRUE(zt::test::writeFile(Name("chart.jpg"), "old picture"));
    ASSERT_TRUE(Html(QStringLiteral("chart.html")));
    EXPECT_EQ(FileBytes(Name("chart.jpg")), QByteArray("old picture")) << "left as it was";
    EXPECT_EQ(FileBytes(Name("chart.html")), Page("chart1.jpg"));
    QImageReader picture(Name("chart1.jpg"));
    EXPECT_TRUE(picture.canRead());
    EXPECT_EQ(picture.format(), QByteArray("jpeg"));
    EXPECT_FALSE(QFile::exists(Name("chart2.jpg")));

    // Again: chart1.jpg is taken too; the old page is replaced.
    ASSERT_TRUE(Html(QStringLiteral("chart.html")));
    EXPECT_EQ(FileBytes(Name("chart.html")), Page("chart2.jpg"));
    EXPECT_TRUE(prompter.Prompts().empty());

    // Through the document's save of a page name.
    const std::wstring page = Name(QStringLiteral("saved.html")).toStdWString();
    ASSERT_TRUE(document.OnSaveDocument(page.c_str()));
    EXPECT_EQ(FileBytes(Name("saved.html")), Page("saved.jpg"));
}

TEST_F(ChartPictureExport, ThePictureNameIsAReferenceThatEveryReaderResolvesToThePicture)
{
    ASSERT_TRUE(view && view->GetTessarin());
    struct Case
    {
        QString page;
        QByteArray reference; // the page's src attribute
    };
    const Case cases[] = {
        {QStringLiteral("a\"b<c>&d.html"), "a%22b%3Cc%3E%26d.jpg"},
        {QStringLiteral("plain name's.html"), "plain%20name%27s.jpg"},
        {QStringLiteral("plan #2.html"), "plan%20%232.jpg"},
        {QStringLiteral("already%20coded.html"), "already%2520coded.jpg"},
        {QStringLiteral("why?.html"), "why%3F.jpg"},
        {QStringLiteral("c:d.html"), "c%3Ad.jpg"},
        {QString::fromUtf8("Организация Müller 組織.html"),
         "%D0%9E%D1%80%D0%B3%D0%B0%D0%BD%D0%B8%D0%B7%D0%B0%D1%86%D0%B8%D1%8F%20M%C3%BCller%20"
         "%E7%B5%84%E7%B9%94.jpg"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(Html(c.page)) << c.reference.constData();
        const QString pagePath = Name(c.page);
        const QByteArray bytes = FileBytes(pagePath);
        EXPECT_EQ(bytes, Page(c.reference));

        // An HTML checker takes the page.
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), pagePath});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().constData();
        EXPECT_TRUE(lint.readAllStandardError().isEmpty()) << c.reference.constData();

        // A reader of the page finds the image's reference and, resolved against the page's
        // own address, the picture written beside it.
        QTextDocument page;
        page.setHtml(QString::fromUtf8(bytes));
        QString source;
        for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    source = it.fragment().charFormat().toImageFormat().name();
        ASSERT_FALSE(source.isEmpty()) << c.reference.constData();
        const QUrl picture = QUrl::fromLocalFile(pagePath).resolved(QUrl(source));
        ASSERT_TRUE(picture.isLocalFile()) << source.toStdString();
        QImageReader reader(picture.toLocalFile());
        EXPECT_TRUE(reader.canRead()) << picture.toLocalFile().toStdString();
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(QFileInfo(picture.toLocalFile()).completeBaseName(),
                  QFileInfo(c.page).completeBaseName());
    }
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(ChartPictureExport, APageThatCannotBeWrittenIsReportedAndNothingWithoutAView)
{
    ASSERT_TRUE(view && view->GetTessarin());
    // The page's name is a folder: the page cannot be written; the picture stays.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("taken.html")));
    EXPECT_FALSE(Html(QStringLiteral("taken.html")));
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text, QStringLiteral("Error - unable to save file(s)"));
    EXPECT_TRUE(QFile::exists(Name(QStringLiteral("taken.jpg"))));
    EXPECT_TRUE(QFileInfo(Name(QStringLiteral("taken.html"))).isDir());

    // No view, no path, an empty path: false without a message.
    const std::wstring path = Name(QStringLiteral("none.html")).toStdWString();
    EXPECT_FALSE(document.SaveAsHTML(path.c_str(), nullptr, false));
    EXPECT_FALSE(document.SaveAsHTML(nullptr, view.get(), false));
    EXPECT_FALSE(document.SaveAsHTML(L"", view.get(), false));
    EXPECT_FALSE(document.SaveAsPicture(path.c_str(), nullptr, false, EFileType(260)));
    EXPECT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_FALSE(QFile::exists(Name(QStringLiteral("none.html"))));
    EXPECT_FALSE(QFile::exists(Name(QStringLiteral("none.jpg"))));
}

TEST_F(ChartPictureExport, EachPictureTypeIsWrittenInItsFormat)
{
    ASSERT_TRUE(view && view->GetTessarin());
    struct Case
    {
        int type;
        const char *name;
        const char *format; // as QImageReader names it; empty for a metafile
        const char *checker;
    };
    const Case cases[] = {
        {260, "p.jpg", "jpeg", nullptr}, {261, "p.bmp", "bmp", nullptr},
        {262, "p.gif", "gif", nullptr},  {263, "p.tiff", "tiff", nullptr},
        {264, "p.png", "png", nullptr},  {265, "p.wmf", "", "wmf2svg"},
        {266, "p.emf", "", "emf2svg-conv"},
    };
    for (const Case &c : cases) {
        const QString name = Name(QString::fromLatin1(c.name));
        const std::wstring path = name.toStdWString();
        // Through the document's save of that name: the type follows the extension.
        ASSERT_TRUE(document.OnSaveDocument(path.c_str())) << c.type;
        if (*c.format) {
            QImageReader reader(name);
            ASSERT_TRUE(reader.canRead()) << c.name;
            // Each type in its own format, GIF too (which Qt cannot write).
            EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
            EXPECT_FALSE(reader.read().isNull()) << c.name;
            QProcess identify;
            identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m"), name});
            ASSERT_TRUE(identify.waitForFinished(60000)) << c.name;
            EXPECT_EQ(identify.exitCode(), 0) << c.name;
            EXPECT_TRUE(identify.readAllStandardOutput().toLower().startsWith(c.format))
                << c.name;
            continue;
        }
        const QString svg = name + QStringLiteral(".svg");
        QProcess checker;
        if (QString::fromLatin1(c.checker) == QLatin1String("emf2svg-conv"))
            checker.start(QString::fromLatin1(c.checker),
                          {QStringLiteral("-i"), name, QStringLiteral("-o"), svg});
        else
            checker.start(QString::fromLatin1(c.checker), {name});
        ASSERT_TRUE(checker.waitForFinished(60000)) << c.checker;
        EXPECT_EQ(checker.exitCode(), 0) << c.checker << checker.readAllStandardError().constData();
        if (c.type == 266) {
            EXPECT_TRUE(FileBytes(svg).contains("<svg")) << c.name;
        } else {
            EXPECT_TRUE(checker.readAllStandardOutput().contains("<svg")) << c.name;
        }
    }
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace kvx::test::ChartPictureExportTest
