// The HTML profile: a template cut into bits (plain text, values, pictures, links) by the
// places of its references; the page of the selected box written from the bits in the
// Profile panel, every value escaped (a value is text of the page, never markup) and every
// link opened through the link opener only; the blank picture of an empty picture field and
// no picture file left behind; a template that cannot be read showing nothing; the default
// template of a project; and a template's bytes read by its mark or its declared charset.

#include "ProfilePanelTestSupport.h"
#include "RecordingLinkLauncher.h"

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Panovex/Profile/HtmlFieldValue.h"
#include "Panovex/Profile/HtmlProfileBits.h"
#include "Panovex/Profile/HtmlProfileCtl.h"
#include "Panovex/Profile/HtmlProfileText.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfilePanel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextBlock>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace kvx::test::HtmlProfileTest {

using namespace profile_support;

XVariant textValue(const QString &text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

QString dataFile(const char *name)
{
    return QStringLiteral(ZT_TEST_DATA_DIR "/html-profile/") + QLatin1String(name);
}

/// The bit kinds and field ids of `text` parsed with `names`.
struct SParsed
{
    std::vector<int> kinds;
    std::vector<int> ids;
    int references = 0;
    QString page;
};

class CNoValues final : public IHtmlBitSource
{
public:
    const CHtmlFieldValue *FindFieldValue(int id) override
    {
        const auto found = values.find(id);
        return found == values.end() ? nullptr : &found->second;
    }
    QString BlankImageAddress() const override { return QStringLiteral("file:///blank.gif"); }
    void AllowPictureFile(const QString &) override {}
    std::map<int, CHtmlFieldValue> values;
};

SParsed parse(const QString &text)
{
    const HtmlNames names{{QStringLiteral("Name"), 1}, {QStringLiteral("name"), 2},
                          {QStringLiteral("Title"), 3}};
    HtmlBits bits;
    SParsed parsed;
    ParseHtmlTemplate(text, names, bits, parsed.references);
    for (const auto &bit : bits)
        if (bit->GetKind() != IHtmlBit::bkText) {
            parsed.kinds.push_back(bit->GetKind());
            parsed.ids.push_back(bit->FieldId());
        }
    CNoValues none;
    parsed.page = ComposeHtmlPage(bits, &none);
    return parsed;
}

TEST(HtmlProfile, ReferencesBecomeBitsByTheirPlaces)
{
    struct SCase
    {
        const char *what;
        QString text;
        std::vector<int> kinds;
        std::vector<int> ids;
        int references;
    };
    const SCase cases[] = {
        {"back to back", QStringLiteral("[@Name@][@Title@]"), {1, 1}, {1, 3}, 2},
        {"at position 0", QStringLiteral("[@Title@] after"), {1}, {3}, 1},
        {"empty and unknown names kept", QStringLiteral("a [@@] b [@Nobody@] c"), {}, {}, 2},
        {"src after more than 6", QStringLiteral("<img src=\"[@Name@]\">"), {2}, {1}, 1},
        {"src after at most 6", QStringLiteral(" src=\"[@Name@]\""), {1}, {1}, 1},
        {"capital HREF", QStringLiteral("<a HREF=\"[@Title@]\">t</a>"), {3}, {3}, 1},
        {"names differing in case", QStringLiteral("[@name@] [@Name@]"), {1, 1}, {2, 1}, 2},
        {"no reference", QStringLiteral("<p>plain</p>"), {}, {}, 0},
        {"an unclosed reference", QStringLiteral("x [@Name"), {}, {}, 0},
    };
    for (const SCase &c : cases) {
        const SParsed parsed = parse(c.text);
        EXPECT_EQ(parsed.kinds, c.kinds) << c.what;
        EXPECT_EQ(parsed.ids, c.ids) << c.what;
        EXPECT_EQ(parsed.references, c.references) << c.what;
        if (c.kinds.empty()) {
            EXPECT_EQ(parsed.page, c.text) << c.what << ": the text stays as written";
        }
    }
}

TEST(HtmlProfile, ValuesAreTextAndLinksAndPicturesAttributes)
{
    const HtmlNames names{{QStringLiteral("Name"), 1}, {QStringLiteral("Photo"), 2}};
    HtmlBits bits;
    int references = 0;
    ParseHtmlTemplate(QStringLiteral("<p>[@Name@]</p><a href=\"[@Name@]\">x</a>"
                                     "<img src=\"[@Photo@]\">"),
                      names, bits, references);
    CNoValues source;
    source.values.emplace(1, CHtmlFieldValue::Of(QStringLiteral("<b>x</b> & \"q\""),
                                                 QStringLiteral("a\"onclick=\"b")));
    EXPECT_EQ(ComposeHtmlPage(bits, &source),
              QStringLiteral("<p>&lt;b&gt;x&lt;/b&gt; &amp; &quot;q&quot;</p>"
                             "<a href=\"a&quot;onclick=&quot;b\">x</a>"
                             "<img src=\"file:///blank.gif\">"))
        << "an empty picture field gives the blank picture";
    CNoValues none;
    EXPECT_EQ(ComposeHtmlPage(bits, nullptr),
              QStringLiteral("<p></p><a href=\"\">x</a><img src=\"\">"));
    (void)none;
}

TEST(HtmlProfile, MailLinksGetTheirScheme)
{
    const std::pair<const char *, const char *> cases[] = {
        {"anna@example.org", "mailto:anna@example.org"},
        {" Anna@Example.org ", "mailto: Anna@Example.org "},
        {"mailto:anna@example.org", "mailto:anna@example.org"},
        {"ftp://anna@example.org/", "ftp://anna@example.org/"},
        {"@example.org", "@example.org"},
        {"anna@", "anna@"},
        {"https://example.org/", "https://example.org/"},
    };
    for (const auto &[link, written] : cases)
        EXPECT_EQ(HtmlMailLink(QString::fromUtf8(link)), QString::fromUtf8(written)) << link;
}

TEST(HtmlProfile, TemplatesAreReadByTheirMarkOrCharset)
{
    for (const char *name : {"marked.html", "latin1.html"}) {
        QFile file(dataFile(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString text = DecodeHtmlTemplate(file.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("Caf\u00e9 [@Name@]"))) << name;
        EXPECT_FALSE(text.startsWith(QChar(0xFEFF))) << name;
    }
}

/// A designed organisation whose only profile is an HTML profile of `templateText`, shown by
/// the Profile panel.
struct CHtmlBoard
{
    CProfileChart chart;
    CRecordingLinkLauncher launcher;
    XPtr<XChProfile> profile;
    std::unique_ptr<CProfilePanel> panel;
    QTemporaryDir folder;

    explicit CHtmlBoard(const QString &templateText, bool copyCard = true)
    {
        if (!chart.Ready())
            return;
        QString text = templateText;
        if (copyCard) {
            // The template is the test's own copy.
            const QString copy = folder.filePath(QStringLiteral("card.html"));
            if (!QFile::copy(dataFile("card.html"), copy))
                return;
            text = QUrl::fromLocalFile(copy).toString();
        }
        profile = chart.NewProfile({});
        if (!profile || !SetTemplate(text))
            return;
        panel = std::make_unique<CProfilePanel>(nullptr);
        panel->resize(400, 500);
        panel->doCreate(&chart.app, nullptr);
        panel->Html()->SetLinkLauncher(&launcher);
        panel->show();
    }
    ~CHtmlBoard() { panel.reset(); }
    bool Ready() const { return panel != nullptr; }
    /// Names the template of the profile, as the engine's command does.
    bool SetTemplate(const QString &text)
    {
        XPropAuto<CProfileStyleProp> style(CProfileStyle::mProfileData);
        style.m_profileData.SetText(text);
        return chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(profile.Get()),
                                                      &style)) == 0;
    }
    CHtmlProfileCtl *Html() const { return panel->Html(); }
    bool WaitForPage()
    {
        return zt::test::pumpEventsUntil(
            [this] { return !Html()->IsLoading() && !Html()->PageText().isEmpty(); });
    }
    int FieldId(int index) const { return int(chart.Field(index)->GetId()); }
    /// Where `what` stands in the page, in the view's viewport.
    QPoint PointOf(const QString &what) const
    {
        const QTextCursor found = Html()->document()->find(what);
        if (found.isNull())
            return {-1, -1};
        QTextCursor inside(Html()->document());
        inside.setPosition(found.selectionStart() + 1);
        return Html()->cursorRect(inside).center();
    }
    /// The links the page holds.
    QStringList Anchors() const
    {
        QStringList anchors;
        for (QTextBlock block = Html()->document()->begin(); block.isValid();
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    anchors << it.fragment().charFormat().anchorHref();
        return anchors;
    }
};

TEST(HtmlProfile, ThePanelShowsThePageOfTheSelectedBox)
{
    CHtmlBoard board({});
    ASSERT_TRUE(board.Ready());
    EXPECT_EQ(board.panel->GetProfile(), board.profile.Get());
    EXPECT_TRUE(board.Html()->isVisible());
    EXPECT_FALSE(board.panel->Grid()->isVisible());
    for (std::size_t skip : {0u, 2u}) {
        CPosition *box = board.chart.BoxWithPerson(skip);
        ASSERT_NE(box, nullptr);
        const QString name = QStringLiteral("Person %1").arg(skip);
        ASSERT_TRUE(board.chart.SetValue(box, board.FieldId(COrgFields::designedNameField),
                                         textValue(name)));
        board.chart.Select(box);
        ASSERT_TRUE(board.WaitForPage()) << skip;
        const QString shown = board.Html()->document()->toPlainText();
        EXPECT_TRUE(shown.contains(QStringLiteral("Name: ") + name)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Kept: [@No such field@] and [@@]")));
    }
    EXPECT_EQ(board.Html()->ReferenceCount(), 6);
    EXPECT_EQ(board.Html()->TemplateReadings(), 1) << "the template is read once per profile";
    // The empty picture field shows the blank picture, a file the page may show.
    EXPECT_TRUE(board.Html()->PageText().contains(board.Html()->BlankImageAddress()));
    EXPECT_TRUE(QFile::exists(board.Html()->BlankImagePath()));
}

TEST(HtmlProfile, AValueOfMarkupShowsAsTextAndOpensNothing)
{
    CHtmlBoard board({});
    ASSERT_TRUE(board.Ready());
    CPosition *box = board.chart.BoxWithPerson();
    ASSERT_NE(box, nullptr);
    const QString value = QStringLiteral("<b>x</b> & <a href=\"file:///usr/bin/xterm\">");
    ASSERT_TRUE(board.chart.SetValue(box, board.FieldId(COrgFields::designedNameField),
                                     textValue(value)));
    board.chart.Select(box);
    ASSERT_TRUE(board.WaitForPage());
    EXPECT_TRUE(board.Html()->document()->toPlainText().contains(value));
    EXPECT_FALSE(board.Anchors().contains(QStringLiteral("file:///usr/bin/xterm")));
    const QPoint at = board.PointOf(QStringLiteral("xterm"));
    ASSERT_NE(at, QPoint(-1, -1));
    QTest::mouseClick(board.Html()->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_TRUE(board.launcher.opened().isEmpty());
}

TEST(HtmlProfile, PageLinksOpenThroughTheLinkOpenerOnly)
{
    CHtmlBoard board({});
    ASSERT_TRUE(board.Ready());
    CLinkTargets targets;
    struct SCase
    {
        QString link;
        bool opens;
    };
    const SCase cases[] = {
        {QStringLiteral("https://example.org/team"), true},
        {targets.fileUrl("run.sh"), false},
    };
    std::size_t skip = 0;
    for (const SCase &c : cases) {
        CPosition *box = board.chart.BoxWithPerson(skip++);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(board.chart.SetValue(box, board.FieldId(COrgFields::designedTitleField),
                                         textValue(c.link)));
        board.chart.Select(box);
        ASSERT_TRUE(board.WaitForPage());
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return board.Anchors().contains(c.link); }))
            << c.link.toStdString();
        const QStringList before = board.launcher.opened();
        QTest::mouseClick(board.Html()->viewport(), Qt::LeftButton, {},
                          board.PointOf(QStringLiteral("title's page")));
        QCoreApplication::processEvents();
        const QStringList opened = board.launcher.opened().mid(before.size());
        EXPECT_EQ(opened, c.opens ? QStringList{c.link} : QStringList{}) << c.link.toStdString();
        EXPECT_EQ(board.panel->Message().isEmpty(), c.opens) << "a refused link is told";
    }
}

TEST(HtmlProfile, ATemplateThatCannotBeReadShowsNothing)
{
    for (const QString &text : {QStringLiteral("/no/such/folder/profile.html"),
                                QStringLiteral("ftp://example.org/profile.html"),
                                QStringLiteral("file://otherhost/profile.html")}) {
        CHtmlBoard board(text, false);
        ASSERT_TRUE(board.Ready());
        board.chart.Select(board.chart.BoxWithPerson());
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return !board.Html()->IsLoading(); }));
        QTest::qWait(20);
        EXPECT_TRUE(board.Html()->Bits().empty()) << text.toStdString();
        EXPECT_EQ(board.Html()->ReferenceCount(), 0);
        EXPECT_TRUE(board.Html()->document()->toPlainText().trimmed().isEmpty())
            << "no error page";
    }
}

/// A web server of one page on this machine: every request answered `status` with `body`.
class COnePageServer
{
public:
    COnePageServer(QByteArray status, QByteArray body)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, status, body] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, status, body] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; "
                                  "charset=ISO-8859-1\r\nContent-Length: " +
                                  QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                 &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString Url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(
            QLatin1String(path));
    }

private:
    QTcpServer m_server;
};

TEST(HtmlProfile, AWebTemplateIsFetchedAndReadByItsCharset)
{
    // The page is fetched from this machine itself, whatever proxy the desktop names.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    struct SCase
    {
        QByteArray status;
        bool shows;
    };
    for (const SCase &c : {SCase{"200 OK", true}, SCase{"404 Not Found", false}}) {
        COnePageServer server(c.status, "<html><body><p>Caf\xe9 [@Name@]</p></body></html>");
        CHtmlBoard board(server.Url("card.html"), false);
        ASSERT_TRUE(board.Ready());
        CPosition *box = board.chart.BoxWithPerson();
        ASSERT_TRUE(board.chart.SetValue(box, board.FieldId(COrgFields::designedNameField),
                                         textValue(QStringLiteral("Ada"))));
        board.chart.Select(box);
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return !board.Html()->IsLoading(); }))
            << c.status.toStdString();
        QTest::qWait(20);
        EXPECT_EQ(board.Html()->document()->toPlainText().contains(QStringLiteral("Caf\u00e9 Ada")),
                  c.shows)
            << c.status.toStdString();
        EXPECT_EQ(board.Html()->Bits().empty(), !c.shows);
    }
    QNetworkProxy::setApplicationProxy(QNetworkProxy::DefaultProxy);
}

TEST(HtmlProfile, AnotherProfileWhileATemplateIsReadShowsItsOwnPage)
{
    CHtmlBoard board({});
    ASSERT_TRUE(board.Ready());
    const QString other = board.folder.filePath(QStringLiteral("other.html"));
    ASSERT_TRUE(zt::test::writeFile(other, "<p>Other [@Title@]</p>"));
    XPtr<XChProfile> second = board.chart.NewProfile({});
    XPropAuto<CProfileStyleProp> style(CProfileStyle::mProfileData);
    style.m_profileData.SetText(other);
    ASSERT_EQ(board.chart.project->ExecuteCommand(
                  XCommand(static_cast<XObj *>(second.Get()), &style)),
              0);
    board.chart.Select(board.chart.BoxWithPerson());
    CHtmlProfileCtl &control = *board.Html();
    // The first profile's reading is under way when the second is shown.
    control.SetProfile(board.profile.Get());
    control.SetProfile(second.Get());
    ASSERT_TRUE(zt::test::pumpEventsUntil(
        [&] { return !control.IsLoading() && !control.PageText().isEmpty(); }));
    QTest::qWait(20);
    EXPECT_TRUE(control.PageText().startsWith(QStringLiteral("<p>Other ")))
        << control.PageText().toStdString();
    EXPECT_EQ(control.ReferenceCount(), 1);
}

TEST(HtmlProfile, NoPictureFileIsLeftBehind)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto listed = [&] {
        return QDir(temp.path()).entryList({QStringLiteral("~Im*")}, QDir::Files);
    };
    {
        CHtmlBoard board({});
        ASSERT_TRUE(board.Ready());
        board.chart.Select(board.chart.BoxWithPerson());
        ASSERT_TRUE(board.WaitForPage());
        EXPECT_FALSE(listed().isEmpty()) << "the picture reference holds its file";
        board.chart.Select(board.chart.BoxWithPerson(1));
        ASSERT_TRUE(board.WaitForPage());
    }
    EXPECT_TRUE(listed().isEmpty()) << listed().join(QLatin1Char(' ')).toStdString();
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
}

TEST(HtmlProfile, TheDefaultTemplateNamesEveryFieldEscaped)
{
    CProfileChart chart;
    ASSERT_TRUE(chart.Ready());
    QString text;
    ASSERT_TRUE(g_fnGenerateHtmlProfileText(chart.project.Get(), text));
    const HtmlNames names = HtmlFieldNames(chart.project.Get());
    HtmlBits bits;
    int references = 0;
    ParseHtmlTemplate(text, names, bits, references);
    std::map<int, int> kinds;
    for (const auto &bit : bits)
        if (bit->GetKind() != IHtmlBit::bkText)
            kinds[bit->FieldId()] = bit->GetKind();
    EXPECT_EQ(kinds[int(chart.Field(COrgFields::designedNameField)->GetId())],
              IHtmlBit::bkValue);
    EXPECT_EQ(kinds[int(chart.FieldOfType(5)->GetId())], IHtmlBit::bkPicture);
    EXPECT_EQ(int(kinds.size()), references) << "every reference names a field";
    EXPECT_FALSE(text.contains(QStringLiteral("_blank"))) << "links name no window";
    EXPECT_EQ(HtmlReferenceName(QStringLiteral("a<b@c")), QStringLiteral("a&lt;b&#64;c"));

    // A project without named fields still gets the page's frame.
    CProfileTestApp app;
    XPtr<CProject> empty = CProject::MakeProject(&app);
    ASSERT_TRUE(g_fnGenerateHtmlProfileText(empty.Get(), text));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<html>\n<head>\n<title>Profile</title>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<TABLE id=\"Tbl1\"")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</TABLE>\n</body>\n</html>\n")));
    EXPECT_FALSE(g_fnGenerateHtmlProfileText(nullptr, text));
    EXPECT_TRUE(text.isEmpty());
}

} // namespace kvx::test::HtmlProfileTest
