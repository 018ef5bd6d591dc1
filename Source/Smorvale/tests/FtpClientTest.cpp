// The FTPS client and the session under it against a real server on 127.0.0.1. The
// servers name an unreachable address in their passive replies, so every transfer here
// also shows that data connections go to the control connection's peer.

#include "Common/TestSupport/FtpTestServer.h"
#include "Common/TestSupport/TestSupport.h"
#include "FtpServerFixture.h"
#include "FtpTestDoubles.h"
#include "Smorvale/Ftp/FtpTransport.h"
#include "Smorvale/Ftp/SslFtp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

using ftptest::FtpReport;
using sm::CSslFtp;
using sm::EFtpResult;
using sm::IFtpStatus;
using zt::test::FtpTestServer;

namespace {

constexpr int kFtpTestTimeoutSeconds = 5;

QByteArray ftpTestBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

QString ftpTestLocalFile(const QByteArray &bytes)
{
    const QString path =
        zt::test::makeTempFolder(QStringLiteral("ftp-local")) + QStringLiteral("/upload.bin");
    zt::test::writeFile(path, bytes);
    return path;
}

} // namespace

class FtpsClientTest : public ftptest::FtpServerFixture
{
protected:
    static void SetUpTestSuite() { startServer(true); }

    void SetUp() override
    {
        FtpServerFixture::SetUp();
        m_client.setTimeoutSeconds(kFtpTestTimeoutSeconds);
        m_client.setTrustedCertificates(server()->certificateFile());
        m_client.SetFtpStatus(&m_status);
    }

    bool connectClient()
    {
        return m_client.Connect("127.0.0.1", server()->user().toUtf8(),
                                server()->password().toUtf8(), server()->port()) &&
               m_client.SetCurrentDirectoryW("/" + m_folder.toLatin1());
    }

    ftptest::RecordingFtpStatus m_status;
    CSslFtp m_client{false};
};

TEST_F(FtpsClientTest, UploadReportsEveryStageAndStoresTheFile)
{
    ASSERT_TRUE(connectClient()) << m_client.lastError().toStdString();
    const QByteArray content = ftpTestBytes(2600, 1);
    m_status.reports.clear();
    ASSERT_TRUE(m_client.PutFile(ftpTestLocalFile(content), "report.bin", CSslFtp::kPutBinary))
        << m_client.lastError().toStdString();
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("report.bin"))), content);
    const std::vector<FtpReport> expected = {
        {IFtpStatus::ePutFile, IFtpStatus::eStarted, 0},
        {IFtpStatus::eDataConnection, IFtpStatus::eStarted, 0},
        {IFtpStatus::eDataConnection, IFtpStatus::eDone, 0},
        {IFtpStatus::eTransfer, IFtpStatus::eStarted, 0},
        {IFtpStatus::eTransferSize, IFtpStatus::eStarted, 3},
        {IFtpStatus::eBlockSent, IFtpStatus::eStarted, 0},
        {IFtpStatus::eBlockSent, IFtpStatus::eStarted, 0},
        {IFtpStatus::eBlockSent, IFtpStatus::eStarted, 0},
        {IFtpStatus::eTransfer, IFtpStatus::eDone, 0},
        {IFtpStatus::ePutFile, IFtpStatus::eDone, 0},
    };
    EXPECT_EQ(m_status.reports, expected);
    EXPECT_TRUE(m_client.IsFileExist("report.bin"));
    EXPECT_FALSE(m_client.IsFileExist("absent.bin"));
}

TEST_F(FtpsClientTest, CancelAfterTheThirdBlockLeavesThreeBlocks)
{
    ASSERT_TRUE(connectClient());
    int blocks = 0;
    m_status.answer = [&](IFtpStatus::EStatus status, IFtpStatus::ECode) {
        return status == IFtpStatus::eBlockSent && ++blocks == 3 ? 0 : 1;
    };
    EXPECT_FALSE(m_client.PutFile(ftpTestLocalFile(ftpTestBytes(100 * 1024, 2)), "cut.bin",
                                  CSslFtp::kPutBinary));
    EXPECT_EQ(m_client.lastResult(), EFtpResult::Aborted);
    EXPECT_EQ(blocks, 3);
    EXPECT_EQ(QFileInfo(serverPath(QStringLiteral("cut.bin"))).size(), 3 * 1024);
    EXPECT_EQ(m_status.reports.back(), (FtpReport{IFtpStatus::ePutFile, IFtpStatus::eFailed, 0}));
}

TEST_F(FtpsClientTest, RenameDeleteAndDirectories)
{
    ASSERT_TRUE(connectClient());
    ASSERT_TRUE(m_client.PutFile(ftpTestLocalFile("abc"), "old.txt", CSslFtp::kPutBinary));
    EXPECT_TRUE(m_client.Rename("old.txt", "new.txt"));
    EXPECT_FALSE(QFileInfo::exists(serverPath(QStringLiteral("old.txt"))));
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("new.txt"))), "abc");
    EXPECT_FALSE(m_client.Rename("old.txt", "other.txt")) << "the source is gone";
    EXPECT_TRUE(m_client.Remove("new.txt"));
    EXPECT_FALSE(QFileInfo::exists(serverPath(QStringLiteral("new.txt"))));
    EXPECT_FALSE(m_client.Remove("new.txt"));

    EXPECT_TRUE(m_client.CreateDirectoryW("Marketing"));
    EXPECT_TRUE(m_client.CreateDirectoryW("My Folder"));
    EXPECT_FALSE(m_client.CreateDirectoryW("Marketing")) << "it exists already";
    ASSERT_TRUE(m_client.PutFile(ftpTestLocalFile("x"), "Mar notes.txt", CSslFtp::kPutBinary));
    QList<QByteArray> names;
    ASSERT_TRUE(m_client.GetDirList(names)) << m_client.lastError().toStdString();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QList<QByteArray>{"Marketing", "My Folder", "sub"}));

    EXPECT_TRUE(m_client.SetCurrentDirectoryW("My Folder"));
    QByteArray current;
    ASSERT_TRUE(m_client.GetCurrentDirectoryW(current));
    EXPECT_EQ(current, "/" + m_folder.toLatin1() + "/My Folder");
    EXPECT_TRUE(m_client.SetCurrentDirectoryW(".."));
    EXPECT_TRUE(m_client.RemoveDirectoryW("My Folder"));
    EXPECT_FALSE(QFileInfo::exists(serverPath(QStringLiteral("My Folder"))));
}

TEST_F(FtpsClientTest, MissingFolderFailsAndKeepsTheCurrentDirectory)
{
    ASSERT_TRUE(connectClient());
    m_status.reports.clear();
    EXPECT_FALSE(m_client.SetCurrentDirectoryW("nowhere"));
    EXPECT_EQ(m_client.lastResult(), EFtpResult::Refused);
    EXPECT_EQ(m_status.reports,
              (std::vector<FtpReport>{{IFtpStatus::eChangeDirectory, IFtpStatus::eStarted, 0},
                                      {IFtpStatus::eChangeDirectory, IFtpStatus::eFailed, 0}}));
    QByteArray current;
    ASSERT_TRUE(m_client.GetCurrentDirectoryW(current));
    EXPECT_EQ(current, "/" + m_folder.toLatin1());
    EXPECT_FALSE(m_client.PutFile(ftpTestLocalFile("x"), "nowhere/x.txt", CSslFtp::kPutBinary));
    EXPECT_TRUE(m_client.IsConnected()) << "the session goes on after a refusal";
    EXPECT_TRUE(m_client.PutFile(ftpTestLocalFile("y"), "y.txt", CSslFtp::kPutBinary));
}

TEST_F(FtpsClientTest, WrongPasswordFailsTheLoginAndIsNeverShown)
{
    const QByteArray wrong = "not-the-password-77";
    EXPECT_FALSE(m_client.Connect("127.0.0.1", server()->user().toUtf8(), wrong, server()->port()));
    EXPECT_FALSE(m_client.IsConnected());
    EXPECT_EQ(m_client.lastResult(), EFtpResult::LoginDenied);
    EXPECT_FALSE(m_client.lastError().contains(QString::fromLatin1(wrong)));
    ASSERT_FALSE(m_status.reports.empty());
    EXPECT_EQ(m_status.reports.back(), (FtpReport{IFtpStatus::eLogin, IFtpStatus::eFailed, 0}));
}

TEST_F(FtpsClientTest, UntrustedCertificateFailsTheConnection)
{
    CSslFtp client(false);
    client.setTimeoutSeconds(kFtpTestTimeoutSeconds);
    EXPECT_FALSE(client.Connect("127.0.0.1", server()->user().toUtf8(),
                                server()->password().toUtf8(), server()->port()));
    EXPECT_EQ(client.lastResult(), EFtpResult::TlsFailed);
}

TEST_F(FtpsClientTest, RefusedStartReportStopsBeforeAnythingIsSent)
{
    ASSERT_TRUE(connectClient());
    m_status.answer = [](IFtpStatus::EStatus status, IFtpStatus::ECode code) {
        return status == IFtpStatus::eMakeDirectory && code == IFtpStatus::eStarted ? 0 : 1;
    };
    EXPECT_FALSE(m_client.CreateDirectoryW("never"));
    EXPECT_FALSE(QFileInfo::exists(serverPath(QStringLiteral("never"))));
}

TEST_F(FtpsClientTest, NamesThatWouldAddCommandsAreRefused)
{
    ASSERT_TRUE(connectClient());
    EXPECT_FALSE(m_client.CreateDirectoryW("a\r\nDELE victim.txt"));
    EXPECT_EQ(m_client.lastResult(), EFtpResult::InvalidArgument);
    EXPECT_FALSE(m_client.Remove(QByteArray("x\0y", 3)));
    EXPECT_FALSE(m_client.Connect("127.0.0.1", "user\r\nPASS x", "pw", server()->port()));
}

TEST_F(FtpsClientTest, LocalFileMustExistAndNotBeAFolder)
{
    ASSERT_TRUE(connectClient());
    const QString rows[] = {zt::test::sandboxFolder(), QStringLiteral("/no/such/file")};
    for (const QString &local : rows) {
        m_status.reports.clear();
        EXPECT_FALSE(m_client.PutFile(local, "x.bin", CSslFtp::kPutBinary));
        EXPECT_EQ(m_status.reports,
                  (std::vector<FtpReport>{{IFtpStatus::ePutFile, IFtpStatus::eStarted, 0},
                                          {IFtpStatus::ePutFile, IFtpStatus::eFailed, 0}}));
    }
    EXPECT_FALSE(QFileInfo::exists(serverPath(QStringLiteral("x.bin"))));
}

TEST(FtpClient, NothingWorksBeforeALogin)
{
    CSslFtp client(false);
    EXPECT_FALSE(client.PutFile(ftpTestLocalFile("x"), "x", CSslFtp::kPutBinary));
    EXPECT_FALSE(client.SetCurrentDirectoryW("/"));
    EXPECT_FALSE(client.IsFileExist("x"));
    QList<QByteArray> names;
    EXPECT_FALSE(client.GetDirList(names));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.Disconnect());
    EXPECT_FALSE(client.IsImplicit());
    EXPECT_TRUE(CSslFtp(true).IsImplicit());
}

TEST(FtpClient, ExplicitTlsNeverFallsBackToPlainFtp)
{
    FtpTestServer plain;
    ASSERT_TRUE(plain.start()) << plain.errorText().toStdString();
    CSslFtp client(false);
    client.setTimeoutSeconds(kFtpTestTimeoutSeconds);
    EXPECT_FALSE(client.Connect("127.0.0.1", plain.user().toUtf8(), plain.password().toUtf8(),
                                plain.port()));
    EXPECT_EQ(client.lastResult(), EFtpResult::TlsFailed);
    EXPECT_FALSE(client.IsConnected());
}

TEST(FtpClient, ServerThatNeverAnswersTimesOut)
{
    // A socket that listens but never accepts: the connection stands, no greeting comes.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);

    sm::CFtpTransport transport;
    transport.setTimeoutSeconds(1);
    EXPECT_EQ(transport.login("127.0.0.1", ntohs(address.sin_port), "u", "p"),
              EFtpResult::TimedOut);
    EXPECT_FALSE(transport.isLoggedIn());
    ::close(listener);
}

TEST(FtpClient, ResolvesNamesAgainstTheCurrentDirectory)
{
    sm::CFtpTransport transport;
    EXPECT_EQ(transport.resolve("a/b"), "/a/b");
    EXPECT_EQ(transport.resolve("/x/../y/./z/"), "/y/z");
    EXPECT_EQ(transport.resolve("../../.."), "/");
    EXPECT_EQ(transport.resolve("//p//q"), "/p/q");
}

TEST(FtpClient, ResumesAnUploadAfterTheConnectionWasCut)
{
    FtpTestServer server;
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    sm::CFtpTransport transport;
    transport.setTimeoutSeconds(kFtpTestTimeoutSeconds);
    ASSERT_EQ(transport.login("127.0.0.1", server.port(), server.user().toUtf8(),
                              server.password().toUtf8()),
              EFtpResult::Done);

    // The server dies in the middle of the transfer.
    class KillingObserver : public sm::IFtpUploadObserver
    {
    public:
        explicit KillingObserver(FtpTestServer &server)
            : m_server(server)
        {}
        bool onDataConnection(std::int64_t) override { return true; }
        bool onBlockSent() override
        {
            if (++blocks == 700)
                m_server.stop();
            return true;
        }
        int blocks = 0;

    private:
        FtpTestServer &m_server;
    } killer(server);
    const QByteArray content = ftpTestBytes(3 * 1024 * 1024, 3);
    const QString local = ftpTestLocalFile(content);
    const EFtpResult cut = transport.upload(local, "big.bin", 0, false, true, &killer);
    EXPECT_TRUE(cut == EFtpResult::ConnectionLost || cut == EFtpResult::TimedOut)
        << static_cast<int>(cut);
    const QString stored = server.rootFolder() + QStringLiteral("/big.bin");
    const qint64 partial = QFileInfo(stored).size();
    ASSERT_LT(partial, content.size());
    EXPECT_EQ(zt::test::readFile(stored), content.left(partial)) << "the server holds a prefix";

    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    std::int64_t held = -1;
    ASSERT_EQ(transport.remoteSize("big.bin", held), EFtpResult::Done);
    EXPECT_EQ(held, partial);
    ASSERT_EQ(transport.upload(local, "big.bin", held, true, true, nullptr), EFtpResult::Done)
        << transport.lastError().toStdString();
    EXPECT_EQ(zt::test::readFile(stored), content);
}

TEST_F(FtpsClientTest, PutFileResumesWhatTheServerHolds)
{
    ASSERT_TRUE(connectClient());
    const QByteArray content = ftpTestBytes(40 * 1024, 4);
    zt::test::writeFile(serverPath(QStringLiteral("half.bin")), content.left(12345));
    ASSERT_TRUE(m_client.PutFile(ftpTestLocalFile(content), "half.bin",
                                 CSslFtp::kPutBinary | CSslFtp::kPutResume));
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("half.bin"))), content);
    // Without anything on the server the resume starts at the beginning.
    ASSERT_TRUE(m_client.PutFile(ftpTestLocalFile(content), "fresh.bin",
                                 CSslFtp::kPutBinary | CSslFtp::kPutResume));
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("fresh.bin"))), content);
}

TEST(FtpClient, ImplicitTlsFromTheFirstByte)
{
    FtpTestServer::Options options;
    options.implicitTls = true;
    FtpTestServer server(options);
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    CSslFtp client(true);
    client.setTimeoutSeconds(kFtpTestTimeoutSeconds);
    client.setTrustedCertificates(server.certificateFile());
    ASSERT_TRUE(client.Connect("127.0.0.1", server.user().toUtf8(), server.password().toUtf8(),
                               server.port()))
        << client.lastError().toStdString();
    const QByteArray content = ftpTestBytes(5000, 5);
    ASSERT_TRUE(client.PutFile(ftpTestLocalFile(content), "implicit.bin", CSslFtp::kPutBinary))
        << client.lastError().toStdString();
    EXPECT_EQ(zt::test::readFile(server.rootFolder() + QStringLiteral("/implicit.bin")), content);

    // A client that starts in plain text gets nowhere with it.
    CSslFtp explicitClient(false);
    explicitClient.setTimeoutSeconds(1);
    explicitClient.setTrustedCertificates(server.certificateFile());
    EXPECT_FALSE(explicitClient.Connect("127.0.0.1", server.user().toUtf8(),
                                        server.password().toUtf8(), server.port()));
}
