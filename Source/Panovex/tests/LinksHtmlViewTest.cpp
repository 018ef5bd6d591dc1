// The HTML view: the owner's page loaded once the view starts (one byte-order mark dropped,
// the listener told), measured on a copy at a width, no scripts, no menu, no selection, its
// links opened through the link opener only, and its pictures taken only from the program's
// resources and from regular files of a limited size under the page's own folder.

#include "RecordingLinkLauncher.h"

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Links/HtmlView.h"
#include "Panovex/Links/LinkOpen.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <sys/stat.h>

#include <memory>
#include <vector>

namespace kvx::test::LinksHtmlViewTest {

class CRecordingListener final : public IIEStaticState
{
public:
    void OnDocumentReady(QTextDocument *document) override { documents.push_back(document); }
    std::vector<QTextDocument *> documents;
};

/// A shown view over `html`, its page loaded.
struct CShownView
{
    CRecordingLinkLauncher launcher;
    CRecordingListener listener;
    QString html;
    std::vector<unsigned> params;
    std::unique_ptr<ZtHtmlView> view;

    explicit CShownView(const QString &page, int width = 400, int height = 200,
                        const QString &pageFolder = {})
        : html(page)
    {
        view = std::make_unique<ZtHtmlView>(
            nullptr,
            [this](QString &out, unsigned param) {
                params.push_back(param);
                out = html;
                return true;
            },
            7u,
            [this](QString &text, unsigned param) {
                params.push_back(param);
                text.replace(QStringLiteral("$NAME$"), QStringLiteral("Anna"));
                return true;
            },
            9u, &listener);
        view->SetLinkLauncher(&launcher);
        view->SetPageFolder(pageFolder);
        view->resize(width, height);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        EXPECT_TRUE(zt::test::pumpEventsUntil([this] { return !listener.documents.empty(); }));
    }

    /// Where the text `what` stands in the view's viewport.
    QPoint pointOf(const QString &what) const
    {
        const QTextCursor found = view->document()->find(what);
        EXPECT_FALSE(found.isNull()) << what.toStdString();
        QTextCursor inside(view->document());
        inside.setPosition(found.selectionStart() + 1);
        return view->cursorRect(inside).center();
    }

    static bool aMenuShows()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu *>(widget) && widget->isVisible())
                return true;
        return false;
    }
};

TEST(LinksHtmlViewTest, TheOwnersPageLoadsOnceTheViewStartsAndTheListenerHearsOfIt)
{
    CShownView shown(QStringLiteral("<p>Hello $NAME$</p>"));
    EXPECT_EQ(shown.view->toPlainText(), QStringLiteral("Hello Anna"));
    EXPECT_EQ(shown.params, (std::vector<unsigned>{7u, 9u}));
    ASSERT_EQ(shown.listener.documents.size(), 1u);
    EXPECT_EQ(shown.listener.documents.front(), shown.view->document());
    EXPECT_EQ(shown.view->GetHtmlDocument(), shown.view->document());

    shown.html = QStringLiteral("<p>Second</p>");
    shown.view->ReInitIE();
    EXPECT_TRUE(zt::test::pumpEventsUntil([&] { return shown.listener.documents.size() == 2; }));
    EXPECT_EQ(shown.view->toPlainText(), QStringLiteral("Second"));
}

TEST(LinksHtmlViewTest, ATextStartingWithAByteOrderMarkLoadsWithoutASecondMark)
{
    const QString mark(QChar(0xFEFF));
    CShownView shown(mark + QStringLiteral("<p>Hello</p>"));
    EXPECT_EQ(shown.view->toPlainText(), QStringLiteral("Hello"));
    EXPECT_FALSE(shown.view->document()->toRawText().contains(mark));
}

TEST(LinksHtmlViewTest, WithoutThePageTheBlankViewStaysAndMeasuresNothing)
{
    struct Case
    {
        bool hasData;
        bool dataAnswers;
        bool hasParser;
        bool parserAnswers;
        const char *why;
    };
    const Case cases[] = {
        {false, true, true, true, "no data"},
        {true, true, false, true, "no parser"},
        {true, false, true, true, "the data refused"},
        {true, true, true, false, "the parser refused"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CRecordingListener listener;
        ZtHtmlView::GetHtmlData data;
        if (c.hasData)
            data = [&c](QString &out, unsigned) {
                out = QStringLiteral("<p>Page</p>");
                return c.dataAnswers;
            };
        ZtHtmlView::HtmlParser parser;
        if (c.hasParser)
            parser = [&c](QString &, unsigned) { return c.parserAnswers; };
        ZtHtmlView view(nullptr, data, 0, parser, 0, &listener);
        QTest::qWait(20);
        EXPECT_TRUE(view.toPlainText().isEmpty());
        EXPECT_EQ(view.GetHtmlDocument(), nullptr);
        EXPECT_EQ(view.GetHeightByWidth(200), -1);
        EXPECT_EQ(view.GetWidthByHeight(200), -1);
        EXPECT_TRUE(listener.documents.empty());
    }
}

TEST(LinksHtmlViewTest, MeasuringAnswersTheWidthAtMostAHundredAndTheHeightAtAWidth)
{
    CShownView wide(QStringLiteral("<table width=\"300\" cellspacing=\"0\"><tr><td>Wide</td>"
                                   "</tr></table>"));
    EXPECT_EQ(wide.view->GetWidthByHeight(50), 100);
    EXPECT_EQ(wide.view->GetIEWidth(), 100);

    CShownView narrow(QStringLiteral("<p>A</p>"));
    const int narrowWidth = narrow.view->GetWidthByHeight(50);
    EXPECT_GT(narrowWidth, 0);
    EXPECT_LT(narrowWidth, 100);

    CShownView text(QStringLiteral("<p>The planning meeting moves to the large room on the "
                                   "second floor, and every department sends two people.</p>"));
    const int atWide = text.view->GetHeightByWidth(600);
    const int atMiddle = text.view->GetHeightByWidth(200);
    const int atNarrow = text.view->GetHeightByWidth(80);
    EXPECT_GT(atWide, 0);
    EXPECT_LT(atWide, atMiddle);
    EXPECT_LT(atMiddle, atNarrow);
    EXPECT_EQ(text.view->GetIEHeight(), text.view->GetHeightByWidth(text.view->viewport()->width()));
    EXPECT_EQ(text.view->GetHeightByWidth(600), atWide) << "the shown page keeps its layout";
}

TEST(LinksHtmlViewTest, ScriptsNeverRun)
{
    CShownView shown(QStringLiteral("<script>document.write('ran')</script><p>Page</p>"));
    QVariant result(QStringLiteral("untouched"));
    const QStringList arguments{QStringLiteral("a")};
    EXPECT_FALSE(shown.view->CallScriptFunction(QStringLiteral("write"), &arguments, &result));
    EXPECT_EQ(result, QVariant(QStringLiteral("untouched")));
    EXPECT_FALSE(shown.view->toPlainText().contains(QStringLiteral("ran")));
}

// A click on a link hands it to the link opener; what the opener refuses never reaches the
// desktop.
TEST(LinksHtmlViewTest, AClickedLinkOpensThroughTheOpenerOnly)
{
    const CLinkTargets targets;
    struct Case
    {
        QString href;
        QString opened;
        const char *why;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("https://example.org/plan"), QStringLiteral("https://example.org/plan"),
         "a web page"},
        {targets.fileUrl("notes.txt"), targets.fileUrl("notes.txt"), "a document"},
        {targets.fileUrl("run.sh"), {}, "a script"},
        {targets.path("program"), {}, "a program"},
        {targets.fileUrl("app.desktop"), {}, "a desktop entry"},
        {QStringLiteral("javascript:alert(1)"), {}, "a script address"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CShownView shown(QStringLiteral("<p>See <a href=\"%1\">the target</a>.</p>").arg(c.href));
        QTest::mouseClick(shown.view->viewport(), Qt::LeftButton, {},
                          shown.pointOf(QStringLiteral("the target")));
        EXPECT_EQ(shown.launcher.opened(), c.opened.isEmpty() ? QStringList{} : QStringList{c.opened});
        EXPECT_EQ(shown.view->toPlainText(), QStringLiteral("See the target."))
            << "the view never follows a link itself";
    }
}

TEST(LinksHtmlViewTest, NoContextMenuAndNoSelection)
{
    CShownView shown(QStringLiteral("<p>Some words to select</p>"));
    const QPoint at = shown.pointOf(QStringLiteral("words"));
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, shown.view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(shown.view->viewport(), &request);
    EXPECT_FALSE(CShownView::aMenuShows());

    QTest::mousePress(shown.view->viewport(), Qt::LeftButton, {}, shown.pointOf(QStringLiteral("Some")));
    QTest::mouseMove(shown.view->viewport(), shown.pointOf(QStringLiteral("select")));
    QTest::mouseRelease(shown.view->viewport(), Qt::LeftButton, {},
                        shown.pointOf(QStringLiteral("select")));
    EXPECT_FALSE(shown.view->textCursor().hasSelection());
}

TEST(LinksHtmlViewTest, ANewBrowserWindowOpensThroughTheOpener)
{
    const CLinkTargets targets;
    CRecordingLinkLauncher launcher;
    EXPECT_FALSE(g_fnNewIEInstance(QString(), &launcher));
    EXPECT_FALSE(g_fnNewIEInstance(targets.path("run.sh"), &launcher));
    EXPECT_TRUE(launcher.opened().isEmpty());
    EXPECT_TRUE(g_fnNewIEInstance(QStringLiteral("https://example.org/"), &launcher));
    EXPECT_EQ(launcher.opened(), QStringList{QStringLiteral("https://example.org/")});
}

/// A page's folder with a tall picture (12 x 300), one in a sub-folder, and the names a page
/// must not reach through: a link to a picture outside, a link to an endless device, a pipe,
/// a picture too large; beside it a folder with a picture of its own.
struct CPageFolder
{
    QString root = QDir(zt::test::makeTempFolder(QStringLiteral("page"))).canonicalPath();
    QString page = root + QStringLiteral("/page");
    QString outside = root + QStringLiteral("/outside");

    CPageFolder()
    {
        QDir().mkpath(page + QStringLiteral("/sub"));
        QDir().mkpath(outside);
        QImage tall(12, 300, QImage::Format_RGB32);
        tall.fill(Qt::darkBlue);
        EXPECT_TRUE(tall.save(page + QStringLiteral("/tall.png"), "PNG"));
        EXPECT_TRUE(tall.save(page + QStringLiteral("/sub/tall.png"), "PNG"));
        EXPECT_TRUE(tall.save(outside + QStringLiteral("/tall.png"), "PNG"));
        QFile::link(outside + QStringLiteral("/tall.png"), page + QStringLiteral("/away.png"));
        QFile::link(page + QStringLiteral("/tall.png"), page + QStringLiteral("/alias.png"));
        QFile::link(QStringLiteral("/dev/zero"), page + QStringLiteral("/zero.png"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(page + QStringLiteral("/pipe.png")).constData(), 0600), 0);
        // Past the limit: a picture's first bytes, then a hole (no disk is used).
        QFile big(page + QStringLiteral("/big.png"));
        EXPECT_TRUE(big.open(QIODevice::WriteOnly));
        QFile first(page + QStringLiteral("/tall.png"));
        EXPECT_TRUE(first.open(QIODevice::ReadOnly));
        big.write(first.readAll());
        EXPECT_TRUE(big.resize(CHtmlViewResources::kMaxBytes + 1));
    }
};

/// Whether the shown page shows the picture `src` names: the document's picture and the height
/// of the page on the screen and on a measuring copy (300 pixels and more with the picture).
void expectShows(const QString &src, const QString &pageFolder, bool shown, const char *why)
{
    SCOPED_TRACE(why);
    CShownView view(QStringLiteral("<p>Picture</p><img src=\"%1\">").arg(src.toHtmlEscaped()),
                    400, 500, pageFolder);
    const QVariant picture =
        view.view->document()->resource(QTextDocument::ImageResource, QUrl(src));
    const QPixmap pixmap = picture.value<QPixmap>();
    EXPECT_EQ(!pixmap.isNull() && pixmap.height() == 300, shown) << src.toStdString();
    EXPECT_EQ(view.view->document()->size().height() > 300, shown) << src.toStdString();
    EXPECT_EQ(view.view->GetHeightByWidth(400) > 300, shown) << src.toStdString();
}

// A page naming a device, a pipe, or any file when it has no folder of its own shows nothing
// there (an endless device stopped the program before); the program's own pictures show.
TEST(LinksHtmlViewTest, APageShowsNoDeviceAndNoFileOutsideItsFolder)
{
    const CPageFolder folder;
    struct Case
    {
        QString src;
        bool withFolder;
        bool shown;
        const char *why;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("tall.png"), true, true, "a picture of the page's folder"},
        {QStringLiteral("sub/tall.png"), true, true, "of its sub-folder"},
        {folder.page + QStringLiteral("/tall.png"), true, true, "by its absolute path"},
        {QUrl::fromLocalFile(folder.page + QStringLiteral("/tall.png")).toString(), true, true,
         "by its file address"},
        {QStringLiteral("alias.png"), true, true, "a link to a picture of the folder"},
        {QStringLiteral("../outside/tall.png"), true, false, "up and out of the folder"},
        {folder.outside + QStringLiteral("/tall.png"), true, false, "another folder's"},
        {QStringLiteral("away.png"), true, false, "a link that leads out"},
        {QStringLiteral("/dev/zero"), true, false, "an endless device"},
        {QStringLiteral("file:///dev/zero"), true, false, "its file address"},
        {QStringLiteral("zero.png"), true, false, "a link to it"},
        {QStringLiteral("pipe.png"), true, false, "a pipe, which would block"},
        {QStringLiteral("big.png"), true, false, "a picture past the limit"},
        {QStringLiteral("sub"), true, false, "a folder"},
        {QStringLiteral("tall.png"), false, false, "no page folder: no relative name"},
        {folder.page + QStringLiteral("/tall.png"), false, false, "no page folder: no local file"},
        {QStringLiteral("/dev/zero"), false, false, "no page folder: no device"},
        {QStringLiteral("http://127.0.0.1:9/tall.png"), true, false, "another scheme"},
    };
    for (const Case &c : cases)
        expectShows(c.src, c.withFolder ? folder.page : QString(), c.shown, c.why);
}

TEST(LinksHtmlViewTest, TheProgramsResourcesShowWhateverThePagesFolder)
{
    const CPageFolder folder;
    struct Case
    {
        QString src;
        QString pageFolder;
        const char *why;
    };
    const Case cases[] = {
        {QStringLiteral(":/res/Panovex/ICON/201"), QString(), "a resource path"},
        {QStringLiteral("qrc:/res/Panovex/ICON/201"), folder.page, "a resource address"},
        {QStringLiteral("ICON/201"), QStringLiteral(":/res/Panovex"), "relative to a resource folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CShownView view(QStringLiteral("<img src=\"%1\">").arg(c.src), 400, 200, c.pageFolder);
        const QPixmap pixmap =
            view.view->document()->resource(QTextDocument::ImageResource, QUrl(c.src)).value<QPixmap>();
        EXPECT_EQ(pixmap.size(), QSize(32, 32)) << c.src.toStdString();
    }
    CShownView up(QStringLiteral("<img src=\"../ICON/201\">"), 400, 200,
                  QStringLiteral(":/res/Panovex/BITMAP"));
    EXPECT_EQ(up.view->document()->resource(QTextDocument::ImageResource,
                                            QUrl(QStringLiteral("../ICON/201")))
                  .value<QPixmap>()
                  .size(),
              QSize(32, 32))
        << "within the resources any folder may be named";
}

} // namespace kvx::test::LinksHtmlViewTest
