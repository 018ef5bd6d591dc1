// The chart of the document's current view written as a picture of each type or as a small
// HTML page beside a JPEG picture: the first free picture name, the page's exact bytes, a name
// holding markup characters written as entities, a page that cannot be written reported with
// the one message, and nothing without a view.

#include "DocTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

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
        return "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html\">\r\n"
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

TEST_F(ChartPictureExport, MarkupCharactersInThePictureNameAreWrittenAsEntities)
{
    ASSERT_TRUE(view && view->GetTessarin());
    ASSERT_TRUE(Html(QStringLiteral("a\"b<c>&d.html")));
    EXPECT_TRUE(QFile::exists(Name(QStringLiteral("a\"b<c>&d.jpg"))));
    EXPECT_EQ(FileBytes(Name(QStringLiteral("a\"b<c>&d.html"))),
              Page("a&quot;b&lt;c&gt;&amp;d.jpg"));
    ASSERT_TRUE(Html(QStringLiteral("plain name's.html")));
    EXPECT_EQ(FileBytes(Name(QStringLiteral("plain name's.html"))), Page("plain name's.jpg"));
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
            // Without a writer of its own format the image library encodes a JPEG.
            const bool writable = QImageWriter::supportedImageFormats().contains(c.format);
            EXPECT_EQ(reader.format(), writable ? QByteArray(c.format) : QByteArray("jpeg"))
                << c.name;
            EXPECT_FALSE(reader.read().isNull()) << c.name;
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
