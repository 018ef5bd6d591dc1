// The link opener: which links reach the desktop (web, mail, local documents) and which are
// refused (programs, scripts, desktop entries, folders, other schemes); the helper's part;
// the background request and its error on the user-interface thread; the helper's count; and
// once the product's launcher with a stand-in xdg-open.

#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Services/ExShellExecute.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Services/ILinkOpenerHelper.h"
#include "Tessarin/Services/LinkOpener.h"

#include "Common/TestSupport/TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace LinkOpenerTest {

using namespace kvx;

// Records every address handed to the desktop; answers `accept`. Called from workers too.
class RecordingLauncher final : public ILinkLauncher
{
public:
    explicit RecordingLauncher(bool accept = true) : m_accept(accept) {}

    bool openUrl(const QUrl &url) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_opened.append(url.toString());
        return m_accept;
    }

    QStringList opened() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_opened;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_opened;
    bool m_accept;
};

struct LinkError
{
    int kind;
    QString text;
    bool onUserInterfaceThread;
};

struct UnhandledLink
{
    QString link;
    int tryIE;
    EnProto proto;
};

// A helper as the chart viewer would supply: answers unhandled links with `handles`.
class RecordingHelper final : public ILinkOpenerHelper
{
public:
    explicit RecordingHelper(int handles = 0) : m_handles(handles) {}

    int OpenUnhandledLink(const QString &link, int tryIE, EnProto proto) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_unhandled.push_back({link, tryIE, proto});
        return m_handles;
    }

    int ShowLinkError(int kind, const QString &text) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.push_back({kind, text, QThread::currentThread() == qApp->thread()});
        return 1;
    }

    std::vector<UnhandledLink> unhandled() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_unhandled;
    }

    std::vector<LinkError> errors() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }

    /// The references held now (asked through the count itself).
    unsigned long references()
    {
        const unsigned long count = AddRef() - 1;
        Release();
        return count;
    }

private:
    mutable std::mutex m_mutex;
    int m_handles;
    std::vector<UnhandledLink> m_unhandled;
    std::vector<LinkError> m_errors;
};

// The maker's reference given back when the test ends.
struct HelperRef
{
    RecordingHelper *helper;
    explicit HelperRef(int handles = 0) : helper(new RecordingHelper(handles)) {}
    ~HelperRef() { helper->Release(); }
    HelperRef(const HelperRef &) = delete;
    HelperRef &operator=(const HelperRef &) = delete;
};

class ProtoProbe : public CLinkOpener
{
public:
    using CLinkOpener::GetProto;
};

// A folder of documents and of things a link must never start.
struct LinkFolder
{
    QString dir;

    LinkFolder() : dir(QDir(zt::test::makeTempFolder(QStringLiteral("links"))).canonicalPath())
    {
        put("report.pdf", "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n");
        put("notes.txt", "Minutes of the planning meeting.\n");
        put("log.xml", "<?xml version=\"1.0\"?>\n<refresh result=\"done\"/>\n");
        put("sub/inner.txt", "A note in a sub-folder.\n");
        put("photo.png", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
        put("page.HTM", "<html><body>Page</body></html>\n");
        put("book.ztml", "<html><body>Published chart</body></html>\n");
        put("chart.qy", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
        put("view.qyv", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
        put("run.sh", "#!/bin/sh\necho started\n");
        put("app.desktop", "[Desktop Entry]\nType=Application\nName=App\nExec=/bin/sh\n");
        put("tool.pdf", "%PDF-1.4\n%%EOF\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
        put("table.csv", "name,count\nAnna,3\n");
        put("empty.txt", "");
        put("letter.docx", QByteArray("PK\x03\x04", 4) + QByteArray(60, '\0'));
        // Programs, scripts and desktop entries under the names of documents.
        put("script.txt", "#!/bin/sh\necho started\n");
        put("tool.py.csv", "#!/usr/bin/env python3\nimport os\nos.system('true')\n");
        put("readme.txt", "[Desktop Entry]\nType=Application\nName=Readme\nExec=/bin/sh\n");
        put("page.html", "#!/bin/sh\necho started\n");
        QFile program(QStringLiteral("/bin/true"));
        if (program.open(QIODevice::ReadOnly)) {
            const QByteArray elf = program.readAll();
            put("program", elf);
            put("elf.pdf", elf);
            put("elf.png", elf);
            put("elf.txt", elf);
        }
        QDir(dir).mkpath(QStringLiteral("folder.html"));
        QFile::link(QStringLiteral("/bin/sh"), path("shell.pdf"));
        QFile::link(path("report.pdf"), path("alias.pdf"));
    }

    QString path(const char *name) const { return dir + QLatin1Char('/') + QLatin1String(name); }

    QString fileUrl(const char *name) const { return QUrl::fromLocalFile(path(name)).toString(); }

    void put(const char *name, const QByteArray &bytes,
             QFileDevice::Permissions permissions = QFileDevice::ReadOwner |
                                                    QFileDevice::WriteOwner)
    {
        ASSERT_TRUE(zt::test::writeFile(path(name), bytes));
        ASSERT_TRUE(QFile::setPermissions(path(name), permissions));
    }
};

TEST(LinkOpenerTest, KindsOfLinks)
{
    struct Case
    {
        const char *link;
        EnProto proto;
    };
    const Case cases[] = {
        {"http://example.com", protoHttp},
        {"HTTP://EXAMPLE.COM", protoHttp},
        {"WWW.example.com", protoHttp},
        {"https://example.com", protoHttps},
        {"HTTPS://example.com", protoHttps},
        {"ftp://example.com/a", protoFtp},
        {"mailto:anna@example.com", protoMailto},
        {"zentrel:box=12", protoInnerLink},
        {"page.html", protoHtmlFile},
        {"PAGE.HTM", protoHtmlFile},
        {"book.ZTML", protoZtmlFile},
        {"chart.QY", protoQyFile},
        {"view.QyV", protoQyvFile},
        {"anna@example.com", protoEmail},
        {"@example.com", protoOther},
        {"anna@", protoOther},
        {"a@b@c", protoOther},
        {"/home/anna/plan.pdf", protoOther},
        {"javascript:alert(1)", protoOther},
        {"http://example.com/a.html", protoHttp},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProtoProbe::GetProto(QString::fromUtf8(c.link)), c.proto) << c.link;
}

// Web, mail and documents reach the launcher (as the address shown); everything else is
// refused without reaching it.
TEST(LinkOpenerTest, OnlyWebMailAndDocumentsOpen)
{
    const LinkFolder folder;
    struct Case
    {
        QString link;
        int expected;
        QString opened; // what the launcher was given, empty when refused
        const char *why;
    };
    const std::vector<Case> cases = {
        {"http://example.com/a", 1, "http://example.com/a", "web"},
        {"  HTTP://Example.com/b  ", 1, "http://example.com/b", "web in capitals, blanks"},
        {"https://example.org/x?y=1", 1, "https://example.org/x?y=1", "secure web"},
        {"www.example.com/page", 1, "http://www.example.com/page", "www. as http"},
        {"ftp://files.example.com/a.txt", 1, "ftp://files.example.com/a.txt", "ftp"},
        {"mailto:anna@example.com", 1, "mailto:anna@example.com", "mail"},
        {"anna@example.com", 1, "mailto:anna@example.com", "bare address"},
        {folder.path("report.pdf"), 1, folder.fileUrl("report.pdf"), "PDF"},
        {"notes.txt", 1, folder.fileUrl("notes.txt"), "text, from the default folder"},
        {"sub\\inner.txt", 1, folder.fileUrl("sub/inner.txt"), "backslash path"},
        {folder.path("photo.png"), 1, folder.fileUrl("photo.png"), "image"},
        {folder.path("log.xml"), 1, folder.fileUrl("log.xml"), "XML log"},
        {folder.path("page.HTM"), 1, folder.fileUrl("page.HTM"), "HTML"},
        {folder.path("book.ztml"), 1, folder.fileUrl("book.ztml"), "viewer page"},
        {folder.path("chart.qy"), 1, folder.fileUrl("chart.qy"), "chart file"},
        {folder.path("view.qyv"), 1, folder.fileUrl("view.qyv"), "viewer file"},
        {folder.fileUrl("report.pdf"), 1, folder.fileUrl("report.pdf"), "file: of a document"},
        {"table.csv", 1, folder.fileUrl("table.csv"), "CSV, plain text by content"},
        {"empty.txt", 1, folder.fileUrl("empty.txt"), "an empty text"},
        {"letter.docx", 1, folder.fileUrl("letter.docx"), "an office document, a zip by content"},
        {folder.path("alias.pdf"), 1, folder.fileUrl("report.pdf"), "link to a document"},
        {"", 0, {}, "empty"},
        {"   ", 0, {}, "blank"},
        {"@example.com", 0, {}, "at-sign first"},
        {"a@b@example.com", 0, {}, "two at-signs"},
        {"zentrel:box=12", 0, {}, "inner link without helper"},
        {"javascript:alert(1)", 0, {}, "script scheme"},
        {"javascript:open('x.html')", 0, {}, "script scheme ending like a page"},
        {"ssh://host/x", 0, {}, "other scheme"},
        {"http:no-host", 0, {}, "web without a host"},
        {"file:///bin/sh", 0, {}, "file: of a program"},
        {folder.path("tool.pdf"), 0, {}, "execute bit"},
        {folder.path("run.sh"), 0, {}, "script without execute bit"},
        {folder.path("app.desktop"), 0, {}, "desktop entry"},
        {folder.path("program"), 0, {}, "program without execute bit"},
        {"elf.pdf", 0, {}, "a program named as a PDF"},
        {"elf.png", 0, {}, "a program named as an image"},
        {"elf.txt", 0, {}, "a program named as a text"},
        {"script.txt", 0, {}, "a script named as a text"},
        {"tool.py.csv", 0, {}, "a script named as a table"},
        {"readme.txt", 0, {}, "a desktop entry named as a text"},
        {"page.html", 0, {}, "a script named as a page"},
        {folder.path("folder.html"), 0, {}, "folder"},
        {folder.dir, 0, {}, "folder"},
        {folder.path("shell.pdf"), 0, {}, "link to a program"},
        {folder.path("missing.pdf"), 0, {}, "no such file"},
        {"/bin/sh", 0, {}, "program"},
    };
    for (const Case &c : cases) {
        RecordingLauncher launcher;
        CLinkOpener opener(QStringLiteral("Veltrane Zentrel"), &launcher);
        opener.SetDefaultDir(folder.dir);
        EXPECT_EQ(opener.OpenURL(c.link, 1, 0, nullptr), c.expected) << c.why << ": " << c.link.toStdString();
        const QStringList expected = c.opened.isEmpty() ? QStringList{} : QStringList{c.opened};
        EXPECT_EQ(launcher.opened(), expected) << c.why << ": " << c.link.toStdString();
    }
}

// A mail link reaches the desktop without its attachment parameters, in any case and however
// written, since some mail programs attach the local file they name; the others are kept.
TEST(LinkOpenerTest, MailLinksLoseTheirAttachments)
{
    struct Case
    {
        const char *link;
        const char *opened;
        const char *why;
    };
    const Case cases[] = {
        {"mailto:anna@example.com?attach=/home/anna/.ssh/id_rsa", "mailto:anna@example.com",
         "attach"},
        {"mailto:anna@example.com?subject=Plan&attachment=file:///etc/passwd&body=Hi",
         "mailto:anna@example.com?subject=Plan&body=Hi", "attachment between two others"},
        {"MAILTO:anna@example.com?ATTACH=a.txt&Attachment=b.txt&cc=bob@example.com",
         "mailto:anna@example.com?cc=bob@example.com", "in capitals"},
        {"mailto:anna@example.com?%61ttach=/etc/passwd&subject=x",
         "mailto:anna@example.com?subject=x", "a percent-encoded name"},
        {"mailto:anna@example.com?attach", "mailto:anna@example.com", "without a value"},
        {"anna@example.com?attach=/etc/passwd", "mailto:anna@example.com",
         "a bare address with one"},
        {"mailto:anna@example.com?subject=attach%3D1&attached=yes",
         "mailto:anna@example.com?subject=attach%3D1&attached=yes",
         "a value or another name that only looks like one"},
    };
    for (const Case &c : cases) {
        RecordingLauncher launcher;
        CLinkOpener opener(QStringLiteral("Veltrane Zentrel"), &launcher);
        EXPECT_EQ(opener.OpenURL(QString::fromUtf8(c.link), 1, 0, nullptr), 1) << c.why;
        EXPECT_EQ(launcher.opened(), QStringList{QString::fromUtf8(c.opened)}) << c.why;
    }
}

// The desktop refusing a mail address is a failure the view reports.
TEST(LinkOpenerTest, RefusedMailAnswersZero)
{
    RecordingLauncher refusing(false);
    CLinkOpener opener(QStringLiteral("Veltrane Zentrel"), &refusing);
    EXPECT_EQ(opener.OpenMailtoURL(QStringLiteral("mailto:anna@example.com"), 1), 0);
    EXPECT_EQ(opener.OpenEmail(QStringLiteral("anna@example.com"), 1), 0);
    EXPECT_EQ(opener.OpenURL(QStringLiteral("mailto:anna@example.com"), 1, 0, nullptr), 0);
    EXPECT_EQ(opener.OpenURL(QStringLiteral("anna@example.com"), 1, 0, nullptr), 0);
    EXPECT_EQ(refusing.opened().size(), 4);
    EXPECT_EQ(ExShellExecute(QStringLiteral("anna@example.com"), 1, 0, QString{}, 0, nullptr,
                             &refusing),
              0);
}

// A link not opened goes to the helper as the caller gave it; inner links go nowhere else.
TEST(LinkOpenerTest, HelperGetsLinksNotOpened)
{
    const LinkFolder folder;
    RecordingLauncher launcher;
    HelperRef viewer(1);
    EXPECT_EQ(ExShellExecute(QStringLiteral(" zentrel:box=3 "), 1, 0, folder.dir, 0,
                             viewer.helper, &launcher),
              1);
    HelperRef refusing(0);
    EXPECT_EQ(ExShellExecute(folder.path("run.sh"), 1, 0, folder.dir, 0, refusing.helper,
                             &launcher),
              0);
    EXPECT_EQ(ExShellExecute(QStringLiteral("   "), 1, 0, folder.dir, 0, refusing.helper,
                             &launcher),
              0);
    EXPECT_TRUE(launcher.opened().isEmpty());

    const std::vector<UnhandledLink> inner = viewer.helper->unhandled();
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].link, QStringLiteral(" zentrel:box=3 "));
    EXPECT_EQ(inner[0].tryIE, 1);
    EXPECT_EQ(inner[0].proto, protoInnerLink);
    const std::vector<UnhandledLink> script = refusing.helper->unhandled();
    ASSERT_EQ(script.size(), 1u); // the blank link reached no one
    EXPECT_EQ(script[0].proto, protoOther);
}

// In the background the request answers at once; a link that fails reaches the helper as
// text 3052, on the user-interface thread; one that opens reaches the launcher only.
TEST(LinkOpenerTest, BackgroundFailureReportsToHelperOnUserInterfaceThread)
{
    const LinkFolder folder;
    struct Case
    {
        QString link;
        bool opens;
    };
    const Case cases[] = {
        {QStringLiteral("zentrel:box=3"), false},
        {folder.path("run.sh"), false},
        {QStringLiteral("missing.pdf"), false},
        {QStringLiteral("notes.txt"), true},
    };
    for (const Case &c : cases) {
        RecordingLauncher launcher;
        HelperRef helper;
        EXPECT_EQ(ExShellExecute(c.link, 1, 1, folder.dir, 0, helper.helper, &launcher), 1);
        // Done when only the test's own reference is left and the queued call has run.
        ASSERT_TRUE(zt::test::pumpEventsUntil(
            [&] { return helper.helper->references() == 1; }))
            << c.link.toStdString();
        const std::vector<LinkError> errors = helper.helper->errors();
        if (c.opens) {
            EXPECT_TRUE(errors.empty()) << c.link.toStdString();
            EXPECT_EQ(launcher.opened(), QStringList{folder.fileUrl("notes.txt")});
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.link.toStdString();
        EXPECT_EQ(errors[0].kind, 0);
        EXPECT_EQ(errors[0].text, QStringLiteral("Unable to open link."));
        EXPECT_EQ(errors[0].text, tessarinString(IDS_TS_UNABLE_TO_OPEN_LINK));
        EXPECT_TRUE(errors[0].onUserInterfaceThread) << c.link.toStdString();
        EXPECT_TRUE(launcher.opened().isEmpty()) << c.link.toStdString();
        EXPECT_TRUE(helper.helper->unhandled().empty()) << c.link.toStdString();
    }
}

// References taken and given back on many threads at once leave the count exact.
TEST(LinkOpenerTest, HelperCountHoldsAcrossThreads)
{
    HelperRef helper;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&helper] {
            for (int i = 0; i < 200000; ++i) {
                helper.helper->AddRef();
                helper.helper->Release();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(helper.helper->references(), 1u);

    // Background requests take theirs here and give them back on their workers.
    const LinkFolder folder;
    RecordingLauncher launcher;
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(ExShellExecute(QStringLiteral("notes.txt"), 1, 1, folder.dir, 0, helper.helper,
                                 &launcher),
                  1);
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return launcher.opened().size() == 40; }));
    ASSERT_TRUE(
        zt::test::pumpEventsUntil([&] { return helper.helper->references() == 1; }));
    EXPECT_TRUE(helper.helper->errors().empty());
}

// The product's launcher, once, in a program of its own (the test program's platform opens
// nothing): a stand-in xdg-open first on PATH records what the desktop was given.
TEST(LinkOpenerTest, ProductLauncherHandsLinksToXdgOpen)
{
    const QString probe = QCoreApplication::applicationDirPath() +
                          QStringLiteral("/TessarinLinkProbe");
    ASSERT_TRUE(QFile::exists(probe));
    const LinkFolder folder;
    const QString bin = zt::test::makeTempFolder(QStringLiteral("bin"));
    const QString record = bin + QStringLiteral("/opened.txt");
    const QString standIn = bin + QStringLiteral("/xdg-open");
    ASSERT_TRUE(zt::test::writeFile(standIn, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$ZT_LINK_RECORD\"\n"));
    ASSERT_TRUE(QFile::setPermissions(standIn, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));
    // A platform whose desktop services start xdg-open and that needs no display (its
    // screen's port is never connected to; one per test program avoids clashes).
    const qint64 port = 40000 + QCoreApplication::applicationPid() % 20000;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("vnc:size=64x64:port=%1").arg(port));
    environment.insert(QStringLiteral("ZT_LINK_RECORD"), record);
    environment.remove(QStringLiteral("BROWSER"));

    struct Case
    {
        QString link;
        int exitCode;
        QString opened;
    };
    const Case cases[] = {
        {QStringLiteral("www.example.com/page"), 0, QStringLiteral("http://www.example.com/page")},
        {QStringLiteral("anna@example.com"), 0, QStringLiteral("mailto:anna@example.com")},
        {QStringLiteral("report.pdf"), 0, folder.fileUrl("report.pdf")},
        {folder.path("run.sh"), 3, {}},
        {folder.path("app.desktop"), 3, {}},
        {QStringLiteral("javascript:alert(1)"), 3, {}},
    };
    QStringList expected;
    for (const Case &c : cases) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(probe, {c.link, folder.dir});
        ASSERT_TRUE(process.waitForFinished(60000)) << c.link.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.exitCode)
            << c.link.toStdString() << process.readAllStandardError().toStdString();
        if (!c.opened.isEmpty())
            expected.append(c.opened);
        // The stand-in runs detached: wait for its line before the next link.
        ASSERT_TRUE(zt::test::pumpEventsUntil([&] {
            return QString::fromUtf8(zt::test::readFile(record)).count(QLatin1Char('\n')) ==
                   expected.size();
        }, 20000)) << c.link.toStdString();
    }
    EXPECT_EQ(QString::fromUtf8(zt::test::readFile(record)).split(QLatin1Char('\n'),
                                                                   Qt::SkipEmptyParts),
              expected);
}

} // namespace LinkOpenerTest
