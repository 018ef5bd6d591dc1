// Logging in safely: the sink decides before any login goes out, user and password reach
// the server exactly as given, the address is built from its parts, names the ANSI code
// page cannot hold are refused, a trickling transfer ends, and no copy of the password
// survives in freed memory.

#include "Common/TestSupport/FtpTestServer.h"
#include "Common/TestSupport/TestSupport.h"
#include "FtpTestDoubles.h"
#include "Smorvale/Ftp/FtpAddress.h"
#include "Smorvale/Ftp/FtpDataManager.h"
#include "Smorvale/Ftp/FtpTransport.h"
#include "Smorvale/Ftp/SslFtp.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

// The sanitizer's allocation hooks: they see each block as it is freed, still readable.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                         void (*)(const volatile void *))
    __attribute__((weak));

namespace ftploginsafetytest {

using ftptest::FtpReport;
using sm::CSslFtp;
using sm::EFtpResult;
using sm::IFtpStatus;
using zt::test::FtpTestServer;

constexpr int kTimeoutSeconds = 5;

FtpTestServer::Options logged(bool tls, const QString &password = QStringLiteral("test-secret"))
{
    FtpTestServer::Options options;
    options.tls = tls;
    options.logCommands = true;
    options.password = password;
    return options;
}

TEST(FtpLoginSafety, TheSinkIsAskedBeforeTheLoginGoesOut)
{
    FtpTestServer server(logged(true));
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    struct Case
    {
        IFtpStatus::EStatus refused;
        IFtpStatus::ECode refusedCode;
        std::vector<FtpReport> reports;
        const char *why;
    };
    const Case cases[] = {
        {IFtpStatus::eLogin,
         IFtpStatus::eStarted,
         {{IFtpStatus::eConnect, IFtpStatus::eStarted, 0},
          {IFtpStatus::eConnect, IFtpStatus::eDone, 0},
          {IFtpStatus::eLogin, IFtpStatus::eStarted, 0},
          {IFtpStatus::eLogin, IFtpStatus::eFailed, 0}},
         "the login refused"},
        {IFtpStatus::eConnect,
         IFtpStatus::eDone,
         {{IFtpStatus::eConnect, IFtpStatus::eStarted, 0},
          {IFtpStatus::eConnect, IFtpStatus::eDone, 0},
          {IFtpStatus::eConnect, IFtpStatus::eFailed, 0}},
         "the connection's end refused"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ftptest::RecordingFtpStatus status;
        status.answer = [&](IFtpStatus::EStatus s, IFtpStatus::ECode code) {
            return s == c.refused && code == c.refusedCode ? 0 : 1;
        };
        CSslFtp client(false, &status);
        client.setTimeoutSeconds(kTimeoutSeconds);
        client.setTrustedCertificates(server.certificateFile());
        EXPECT_FALSE(client.Connect("127.0.0.1", server.user().toUtf8(), server.password().toUtf8(),
                                    server.port()));
        EXPECT_FALSE(client.IsConnected());
        EXPECT_EQ(status.reports, c.reports);
        EXPECT_TRUE(server.commands().isEmpty()) << server.commands().join(" | ").toStdString();
    }
    // Let through, the same client logs in.
    ftptest::RecordingFtpStatus status;
    CSslFtp client(false, &status);
    client.setTimeoutSeconds(kTimeoutSeconds);
    client.setTrustedCertificates(server.certificateFile());
    ASSERT_TRUE(client.Connect("127.0.0.1", server.user().toUtf8(), server.password().toUtf8(),
                               server.port()))
        << client.lastError().toStdString();
    EXPECT_EQ(status.reports.back(), (FtpReport{IFtpStatus::eLogin, IFtpStatus::eDone, 0}));
    EXPECT_TRUE(server.commands().contains(QStringLiteral("USER tester")));
}

TEST(FtpLoginSafety, PasswordsArriveExactlyAsGiven)
{
    // Characters an address would read as its own: "@ # / ? %", blanks, an escape.
    const QString password = QStringLiteral("p@s#s/w?o%41 rd:x");
    FtpTestServer server(logged(false, password));
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    QDir(server.rootFolder()).mkpath(QStringLiteral("in"));
    sm::CFtpDataManager manager;
    manager.setTimeoutSeconds(kTimeoutSeconds);
    ASSERT_TRUE(
        manager.Connect(QStringLiteral("127.0.0.1"), server.user(), password, server.port()))
        << manager.lastError().toStdString();
    EXPECT_TRUE(server.commands().contains(QStringLiteral("PASS ") + password));
    EXPECT_TRUE(manager.Disconnect());

    // Through a stored address every character stands for itself, "%41" and a "/" included.
    const QString inAddress = password;
    FtpTestServer second(logged(false, inAddress));
    ASSERT_TRUE(second.start()) << second.errorText().toStdString();
    QDir(second.rootFolder()).mkpath(QStringLiteral("in"));
    const QString address =
        QStringLiteral("ftp://tester:") + inAddress + QStringLiteral("@127.0.0.1/in");
    sm::CFtpDataManager byAddress(address, second.port());
    byAddress.setTimeoutSeconds(kTimeoutSeconds);
    ASSERT_TRUE(byAddress.Connect()) << byAddress.lastError().toStdString();
    EXPECT_TRUE(second.commands().contains(QStringLiteral("PASS ") + inAddress));
    EXPECT_TRUE(byAddress.PutBufToFtpFile("x", QStringLiteral("here.txt")));
    EXPECT_TRUE(QFileInfo::exists(second.rootFolder() + QStringLiteral("/in/here.txt")));
}

TEST(FtpLoginSafety, AddressesSplitIntoTheirPartsWithEscapesKept)
{
    struct Case
    {
        QString address;
        bool valid;
        QString host;
        int port;
        QString user;
        QString password;
        QString path;
        const char *why;
    };
    const Case cases[] = {
        {"ftp://u:p@h.example:2121/a/b", true, "h.example", 2121, "u", "p", "/a/b", "every part"},
        {"FTPS://u:p@@#?% x@host", true, "host", -1, "u", "p@@#?% x", "", "the last @ ends it"},
        {"ftp://us%41er:pa%2Fss@host/dir%20x", true, "host", -1, "us%41er", "pa%2Fss", "/dir%20x",
         "escapes stay as they are"},
        {"ftp://[::1]:21/", true, "[::1]", 21, "", "", "/", "an IPv6 address"},
        {"ftp://host", true, "host", -1, "", "", "", "no user, no path"},
        {"ftp://u:p@host#x:21/", false, {}, 0, {}, {}, {}, "a host with #"},
        {"ftp://u:p@ho?st/", false, {}, 0, {}, {}, {}, "a host with ?"},
        {"ftp://u:p@/dir", false, {}, 0, {}, {}, {}, "no host"},
        {"ftp://host:0/", false, {}, 0, {}, {}, {}, "port 0"},
        {"ftp://host:65536/", false, {}, 0, {}, {}, {}, "port beyond the range"},
        {"ftp://host:21x/", false, {}, 0, {}, {}, {}, "a port that is not a number"},
        {"ftp://u:p/ss@host/dir", true, "host", -1, "u", "p/ss", "/dir", "a / in the password"},
        {"ftp://u:p/s@s@h.example:2121/d@ir/x", true, "h.example", 2121, "u", "p/s@s", "/d@ir/x",
         "a / and an @ in the password, an @ in the path"},
        {"ftp://u:p@host/d@ir", true, "host", -1, "u", "p", "/d@ir", "an @ in the path"},
        {"ftp://host/dir@x", true, "host", -1, "", "", "/dir@x", "no user, an @ in the path"},
        {"ftp://u:21/x@host", true, "u", 21, "", "", "/x@host", "a host and port as it stands"},
        {"ftp://u:p/ss@ho#st/", false, {}, 0, {}, {}, {}, "a / in the password, a host with #"},
        {"ftp://u/ss@host/", true, "u", -1, "", "", "/ss@host/", "no : before the /: a path"},
        {"http://host/", false, {}, 0, {}, {}, {}, "not FTP"},
        {"ftp://h\u00f6st/", false, {}, 0, {}, {}, {}, "not a host name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<sm::FtpAddress> parts = sm::FtpAddress::parse(c.address);
        ASSERT_EQ(parts.has_value(), c.valid);
        if (!parts)
            continue;
        EXPECT_EQ(parts->host, c.host);
        EXPECT_EQ(parts->port, c.port);
        EXPECT_EQ(parts->user, c.user);
        EXPECT_EQ(parts->password, c.password);
        EXPECT_EQ(parts->path, c.path);
    }
}

TEST(FtpLoginSafety, HostsThatAreNotHostsAreRefused)
{
    FtpTestServer server(logged(false));
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    sm::CFtpTransport transport;
    transport.setTimeoutSeconds(kTimeoutSeconds);
    const QByteArray hosts[] = {"127.0.0.1#x",
                                "127.0.0.1?x",
                                "127.0.0.1/x",
                                "u@127.0.0.1",
                                "127.0.0.1:" + QByteArray::number(server.port()),
                                "127.0.0.1 ",
                                "[127.0.0.1]",
                                "[::1"};
    for (const QByteArray &host : hosts) {
        EXPECT_EQ(transport.login(host, server.port(), "tester", "test-secret"),
                  EFtpResult::InvalidArgument)
            << host.constData();
        EXPECT_EQ(transport.reach(host, server.port()), EFtpResult::InvalidArgument)
            << host.constData();
    }
    for (const int port : {0, -1, 65536})
        EXPECT_EQ(transport.login("127.0.0.1", port, "tester", "test-secret"),
                  EFtpResult::InvalidArgument);
    EXPECT_TRUE(server.commands().isEmpty());
    EXPECT_EQ(transport.login("127.0.0.1", server.port(), "tester", "test-secret"),
              EFtpResult::Done);
}

TEST(FtpLoginSafety, NamesTheAnsiCodePageCannotHoldAreRefused)
{
    FtpTestServer server(logged(false));
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    sm::CFtpDataManager manager;
    manager.setTimeoutSeconds(kTimeoutSeconds);
    ASSERT_TRUE(manager.Connect(QStringLiteral("127.0.0.1"), server.user(), server.password(),
                                server.port()));
    // Both would become "?.txt" and overwrite each other.
    const QString names[] = {QStringLiteral("\u540d.txt"), QStringLiteral("\u03a9.txt")};
    for (const QString &name : names) {
        EXPECT_FALSE(manager.PutBufToFtpFile("x", name));
        EXPECT_FALSE(manager.IsFileExist(name));
        EXPECT_FALSE(manager.CreateDirectoryW(name));
        EXPECT_FALSE(manager.SetCurrentDirectoryW(name));
        QStringList listed;
        EXPECT_FALSE(manager.GetFolderDir(name, listed, false));
    }
    EXPECT_TRUE(
        QDir(server.rootFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // What the code page holds goes through (the server keeps the name's windows-1252 bytes).
    EXPECT_TRUE(manager.PutBufToFtpFile("y", QStringLiteral("caf\u00e9.txt")));
    EXPECT_EQ(QDir(server.rootFolder()).entryList(QDir::Files).size(), 1);
    sm::CFtpDataManager stranger;
    EXPECT_FALSE(stranger.Connect(QStringLiteral("127.0.0.1"), QStringLiteral("\u03a9"),
                                  server.password(), server.port()));
}

TEST(FtpLoginSafety, ATricklingTransferEndsAtTheOperationLimit)
{
    FtpTestServer::Options options;
    options.dataBytesPerSecond = 512 * 1024;
    FtpTestServer server(options);
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    sm::CFtpTransport transport;
    EXPECT_EQ(transport.operationLimitSeconds(), sm::CFtpTransport::kDefaultOperationLimitSeconds);
    transport.setTimeoutSeconds(kTimeoutSeconds);
    transport.setOperationLimitSeconds(2);
    ASSERT_EQ(transport.login("127.0.0.1", server.port(), server.user().toUtf8(),
                              server.password().toUtf8()),
              EFtpResult::Done);
    // Eight megabytes at half a megabyte a second: it never stalls, and never ends in time.
    const QString local =
        zt::test::makeTempFolder(QStringLiteral("ftp-trickle")) + QStringLiteral("/big.bin");
    ASSERT_TRUE(zt::test::writeFile(local, QByteArray(8 * 1024 * 1024, 'z')));
    EXPECT_EQ(transport.upload(local, "big.bin", 0, false, true, nullptr), EFtpResult::TimedOut);
}

// Blocks allocated while watching, by address, so that their size is known when freed.
constexpr size_t kWatchSlots = size_t(1) << 16;
std::atomic<const volatile void *> g_blocks[kWatchSlots];
std::atomic<size_t> g_sizes[kWatchSlots];
std::atomic<bool> g_watching{false};
std::atomic<int> g_secretsFreed{0};
QByteArray g_secret;
QByteArray g_secretWide;

size_t slotOf(const volatile void *block)
{
    return (reinterpret_cast<uintptr_t>(block) >> 4) * 2654435761u % kWatchSlots;
}

void watchMalloc(const volatile void *block, size_t size)
{
    if (!g_watching.load())
        return;
    for (size_t i = 0, at = slotOf(block); i < 64; ++i, at = (at + 1) % kWatchSlots) {
        const volatile void *empty = nullptr;
        if (g_blocks[at].compare_exchange_strong(empty, block)) {
            g_sizes[at] = size;
            return;
        }
    }
}

void watchFree(const volatile void *block)
{
    if (!block)
        return;
    for (size_t i = 0, at = slotOf(block); i < 64; ++i, at = (at + 1) % kWatchSlots) {
        if (g_blocks[at].load() != block)
            continue;
        const auto *bytes = static_cast<const char *>(const_cast<const void *>(block));
        const size_t size = g_sizes[at];
        for (const QByteArray *secret : {&g_secret, &g_secretWide}) {
            if (size >= size_t(secret->size()) &&
                memmem(bytes, size, secret->constData(), size_t(secret->size())))
                ++g_secretsFreed;
        }
        g_blocks[at] = nullptr;
        return;
    }
}

TEST(FtpLoginSafety, NoCopyOfThePasswordSurvivesInFreedMemory)
{
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks &&
                               __sanitizer_install_malloc_and_free_hooks(watchMalloc, watchFree);
    if (!hooked)
        GTEST_SKIP() << "freed blocks can be seen only through the sanitizer's hooks";
    const QString password = QStringLiteral("Wipe-me-7f3a9c1e");
    g_secret = password.toLatin1();
    g_secretWide =
        QByteArray(reinterpret_cast<const char *>(password.utf16()), password.size() * 2);
    FtpTestServer server(logged(false, password));
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    const QString address = QStringLiteral("ftp://tester:%1@127.0.0.1/").arg(password);
    const QString other = QStringLiteral("ftp://127.0.0.1/");
    g_secretsFreed = 0;
    g_watching = true;
    bool connected = false;
    bool stored = false;
    {
        sm::CFtpDataManager manager(address, server.port());
        manager.setTimeoutSeconds(kTimeoutSeconds);
        connected = manager.Connect();
        stored = manager.PutBufToFtpFile("s", QStringLiteral("s.txt"));
        manager.Disconnect();
        connected = connected && manager.Connect(QStringLiteral("127.0.0.1"), server.user(),
                                                 password, server.port());
        manager.SetFtpUrl(&other);
    }
    g_watching = false;
    EXPECT_TRUE(connected);
    EXPECT_TRUE(stored);
    EXPECT_EQ(g_secretsFreed.load(), 0) << "blocks freed with the password still in them";
}

} // namespace ftploginsafetytest
