// The upload managers against real servers on 127.0.0.1: plain FTP and explicit FTPS.

#include "Common/TestSupport/FtpTestServer.h"
#include "Common/TestSupport/TestSupport.h"
#include "FtpServerFixture.h"
#include "FtpTestDoubles.h"
#include "Smorvale/Ftp/FtpDataManager.h"
#include "Smorvale/Ftp/FtpSslDataManager.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

using zt::test::FtpTestServer;

namespace {

constexpr int kFtpManagerTimeoutSeconds = 5;

QString ftpManagerLocalFile(const QByteArray &bytes, const QString &name)
{
    const QString path =
        zt::test::makeTempFolder(QStringLiteral("ftp-manager")) + QLatin1Char('/') + name;
    zt::test::writeFile(path, bytes);
    return path;
}

QByteArray ftpManagerBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919) >> 3);
    return bytes;
}

/// A port on 127.0.0.1 where nothing listens.
quint16 ftpManagerClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace

class FtpDataManagerTest : public ftptest::FtpServerFixture
{
protected:
    static void SetUpTestSuite() { startServer(false); }

    /// A manager on the server's port connected with the folder's address.
    std::unique_ptr<sm::CFtpDataManager> connected()
    {
        auto manager = std::make_unique<sm::CFtpDataManager>(folderUrl(), server()->port());
        manager->setTimeoutSeconds(kFtpManagerTimeoutSeconds);
        EXPECT_TRUE(manager->Connect()) << manager->lastError().toStdString();
        return manager;
    }
};

TEST_F(FtpDataManagerTest, ConnectsWithTheAddressOnTheManagersPort)
{
    // The address's own port is not used: without a port of its own the manager goes to
    // the default port, where no server listens here.
    sm::CFtpDataManager defaultPort(folderUrl());
    defaultPort.setTimeoutSeconds(kFtpManagerTimeoutSeconds);
    EXPECT_FALSE(defaultPort.Connect());

    auto manager = connected();
    ASSERT_TRUE(manager->IsConnected());
    QString stored;
    ASSERT_TRUE(manager->GetFtpUrl(&stored));
    EXPECT_EQ(stored, folderUrl());
    EXPECT_FALSE(manager->GetFtpUrl(nullptr));
    // The address's path became current: the file lands in the test's folder.
    EXPECT_TRUE(manager->PutBufToFtpFile("here", QStringLiteral("where.txt")));
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("where.txt"))), "here");
    EXPECT_TRUE(manager->Disconnect());
    EXPECT_FALSE(manager->Disconnect());
    EXPECT_FALSE(manager->IsConnected());
}

TEST_F(FtpDataManagerTest, ConnectFailuresAreReported)
{
    sm::CFtpDataManager empty;
    EXPECT_FALSE(empty.Connect()) << "no address";
    EXPECT_FALSE(empty.SetFtpUrl(nullptr));

    const QString missingPath = url(QStringLiteral("/no/such/folder"));
    sm::CFtpDataManager missing(missingPath, server()->port());
    EXPECT_FALSE(missing.Connect()) << "the address's folder does not exist";

    const QString notFtp = QStringLiteral("http://127.0.0.1/");
    sm::CFtpDataManager wrongScheme;
    ASSERT_TRUE(wrongScheme.SetFtpUrl(&notFtp));
    EXPECT_FALSE(wrongScheme.Connect());

    // The manager's own port, never the address's.
    sm::CFtpDataManager ownPort(folderUrl(), ftpManagerClosedPort());
    ownPort.setTimeoutSeconds(kFtpManagerTimeoutSeconds);
    EXPECT_FALSE(ownPort.Connect());

    sm::CFtpDataManager wrongPassword;
    wrongPassword.setTimeoutSeconds(kFtpManagerTimeoutSeconds);
    EXPECT_FALSE(wrongPassword.Connect(QStringLiteral("127.0.0.1"), server()->user(),
                                       QStringLiteral("wrong"), server()->port()));
    EXPECT_FALSE(wrongPassword.IsConnected());
}

TEST_F(FtpDataManagerTest, UploadsUnderTheFileNamePartWithProgress)
{
    auto manager = connected();
    const QByteArray content = ftpManagerBytes(5000);
    const QString local = ftpManagerLocalFile(content, QStringLiteral("chart.ztc"));
    ftptest::RecordingProgressDlg dlg;
    ASSERT_TRUE(manager->LocFileToFtpFile(local, QStringLiteral("C:\\pub\\site/page.bin"), &dlg));
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("page.bin"))), content);
    EXPECT_EQ(dlg.limit, 5);
    EXPECT_EQ(dlg.steps, 5);
    EXPECT_TRUE(manager->IsFileExist(QStringLiteral("page.bin")));

    // Without a remote name the local file's name is used.
    ASSERT_TRUE(manager->LocFileToFtpFile(local, QString(),
                                          static_cast<DProgress::IProgressDlg *>(nullptr)));
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("chart.ztc"))), content);
}

TEST_F(FtpDataManagerTest, CancelRemovesThePartialFile)
{
    auto manager = connected();
    ftptest::RecordingProgressDlg dlg;
    dlg.cancelAtStep = 5;
    const QString local = ftpManagerLocalFile(ftpManagerBytes(200 * 1024), QStringLiteral("a"));
    EXPECT_FALSE(manager->LocFileToFtpFile(local, QStringLiteral("partial.bin"), &dlg));
    EXPECT_EQ(dlg.steps, 5);
    EXPECT_FALSE(QFileInfo::exists(serverPath(QStringLiteral("partial.bin"))));
    EXPECT_FALSE(manager->IsFileExist(QStringLiteral("partial.bin")));
    EXPECT_TRUE(manager->IsConnected());
}

TEST_F(FtpDataManagerTest, LocalFileMustBeAFile)
{
    auto manager = connected();
    ftptest::RecordingProgressDlg dlg;
    EXPECT_FALSE(manager->LocFileToFtpFile(zt::test::sandboxFolder(), QStringLiteral("x"), &dlg));
    EXPECT_FALSE(
        manager->LocFileToFtpFile(QStringLiteral("/no/such/file"), QStringLiteral("x"), &dlg));
    EXPECT_EQ(dlg.limit, -1) << "nothing was started";
}

TEST_F(FtpDataManagerTest, DirectoryOperationsAnswerWhatHappened)
{
    auto manager = connected();
    EXPECT_TRUE(manager->CreateDirectoryW(QStringLiteral("made")));
    EXPECT_TRUE(QFileInfo(serverPath(QStringLiteral("made"))).isDir());
    EXPECT_FALSE(manager->CreateDirectoryW(QStringLiteral("made"))) << "it exists";
    EXPECT_FALSE(manager->SetCurrentDirectoryW(QStringLiteral("missing")));
    EXPECT_TRUE(manager->PutBufToFtpFile("1", QStringLiteral("file.txt")));

    QStringList all;
    ASSERT_TRUE(manager->GetFolderDir(QString(), all, false));
    all.sort();
    EXPECT_EQ(all, (QStringList{QStringLiteral("file.txt"), QStringLiteral("made"),
                                QStringLiteral("sub")}));
    QStringList folders;
    ASSERT_TRUE(manager->GetFolderDir(QStringLiteral("."), folders, true));
    folders.sort();
    EXPECT_EQ(folders, (QStringList{QStringLiteral("made"), QStringLiteral("sub")}));
    QStringList none;
    EXPECT_FALSE(manager->GetFolderDir(QStringLiteral("missing"), none, false));

    ASSERT_TRUE(manager->SetCurrentDirectoryW(QStringLiteral("sub")));
    EXPECT_TRUE(manager->PutBufToFtpFile("2", QStringLiteral("deeper.txt")));
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("sub/deeper.txt"))), "2");

    QString unchanged = QStringLiteral("same");
    int length = 4;
    EXPECT_TRUE(manager->GetCurrentDirectoryW(&unchanged, &length));
    EXPECT_EQ(unchanged, QStringLiteral("same"));
    EXPECT_FALSE(manager->GetCurrentDirectoryW(nullptr, &length));
}

TEST_F(FtpDataManagerTest, NamesWithUrlCharactersArriveAsTheyAre)
{
    auto manager = connected();
    const QString names[] = {QStringLiteral("100% sure #1?.txt"), QStringLiteral("a;b=c&d.txt"),
                             QStringLiteral("%2F.txt")};
    for (const QString &name : names) {
        EXPECT_TRUE(manager->PutBufToFtpFile("n", name)) << name.toStdString();
        EXPECT_EQ(zt::test::readFile(serverPath(name)), "n") << name.toStdString();
        EXPECT_TRUE(manager->IsFileExist(name)) << name.toStdString();
    }
    EXPECT_TRUE(manager->CreateDirectoryW(QStringLiteral("50% off")));
    EXPECT_TRUE(manager->SetCurrentDirectoryW(QStringLiteral("50% off")));
    EXPECT_TRUE(manager->PutBufToFtpFile("m", QStringLiteral("in.txt")));
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("50% off/in.txt"))), "m");
}

TEST_F(FtpDataManagerTest, PublishingProgressSinkSeesRangeStepsAndNoCancel)
{
    auto manager = connected();
    ftptest::RecordingLocalProgress sink;
    const QString local = ftpManagerLocalFile(ftpManagerBytes(3 * 1024), QStringLiteral("p"));
    ASSERT_TRUE(manager->LocFileToFtpFile(local, QStringLiteral("published.bin"), &sink));
    EXPECT_EQ(sink.ranges, (std::vector<std::vector<int>>{{0, 4, 1}}));
    EXPECT_EQ(sink.steps, 3);
}

TEST_F(FtpDataManagerTest, OperationsNeedAConnection)
{
    sm::CFtpDataManager manager;
    EXPECT_FALSE(manager.SetCurrentDirectoryW(QStringLiteral("/")));
    EXPECT_FALSE(manager.CreateDirectoryW(QStringLiteral("x")));
    EXPECT_FALSE(manager.PutBufToFtpFile("x", QStringLiteral("x")));
    EXPECT_FALSE(manager.IsFileExist(QStringLiteral("x")));
    QStringList names;
    EXPECT_FALSE(manager.GetFolderDir(QString(), names, false));
}

class FtpSslDataManagerTest : public ftptest::FtpServerFixture
{
protected:
    static void SetUpTestSuite() { startServer(true); }

    std::unique_ptr<sm::CFtpSslDataManager> connected()
    {
        auto manager = std::make_unique<sm::CFtpSslDataManager>(false, server()->port());
        manager->client().setTimeoutSeconds(kFtpManagerTimeoutSeconds);
        manager->client().setTrustedCertificates(server()->certificateFile());
        const QString address = folderUrl();
        EXPECT_TRUE(manager->SetFtpUrl(&address));
        EXPECT_TRUE(manager->Connect()) << manager->client().lastError().toStdString();
        return manager;
    }
};

TEST_F(FtpSslDataManagerTest, UploadsWithTheProgressDisplay)
{
    auto manager = connected();
    ASSERT_TRUE(manager->IsConnected());
    const QByteArray content = ftpManagerBytes(9000);
    ftptest::RecordingProgressDlg dlg;
    ASSERT_TRUE(manager->LocFileToFtpFile(ftpManagerLocalFile(content, QStringLiteral("s")),
                                          QStringLiteral("secure.bin"), &dlg));
    EXPECT_EQ(zt::test::readFile(serverPath(QStringLiteral("secure.bin"))), content);
    EXPECT_EQ(dlg.limit, 9);
    EXPECT_EQ(dlg.steps, 9);
    EXPECT_EQ(dlg.texts, (QStringList{QStringLiteral("Transferring files..."),
                                      QStringLiteral("Push data complete.")}));
    EXPECT_TRUE(manager->IsFileExist(QStringLiteral("secure.bin")));
    EXPECT_FALSE(manager->PutBufToFtpFile("x", QStringLiteral("buffer.bin")));
}

TEST_F(FtpSslDataManagerTest, CancelLeavesWhatWasSent)
{
    auto manager = connected();
    ftptest::RecordingProgressDlg dlg;
    dlg.cancelAtStep = 4;
    EXPECT_FALSE(manager->LocFileToFtpFile(
        ftpManagerLocalFile(ftpManagerBytes(100 * 1024), QStringLiteral("c")),
        QStringLiteral("cancelled.bin"), &dlg));
    // Four blocks were stepped; the fifth was on its way when its report met the cancel.
    EXPECT_EQ(dlg.steps, 4);
    EXPECT_EQ(QFileInfo(serverPath(QStringLiteral("cancelled.bin"))).size(), 5 * 1024);
    EXPECT_EQ(dlg.texts.last(), QStringLiteral("File transfer failed."));
}

TEST_F(FtpSslDataManagerTest, FolderListingKeepsTheCurrentDirectory)
{
    auto manager = connected();
    EXPECT_TRUE(manager->CreateDirectoryW(QStringLiteral("sub/Marketing")));
    EXPECT_FALSE(manager->CreateDirectoryW(QStringLiteral("sub/Marketing")));
    QStringList names;
    ASSERT_TRUE(manager->GetFolderDir(QStringLiteral("sub"), names, true));
    EXPECT_EQ(names, QStringList{QStringLiteral("Marketing")});
    QStringList none;
    EXPECT_FALSE(manager->GetFolderDir(QStringLiteral("missing"), none, true));
    EXPECT_TRUE(none.isEmpty());
    // Still in the test's folder.
    ftptest::RecordingProgressDlg dlg;
    ASSERT_TRUE(manager->LocFileToFtpFile(ftpManagerLocalFile("k", QStringLiteral("k")),
                                          QStringLiteral("after.txt"), &dlg));
    EXPECT_TRUE(QFileInfo::exists(serverPath(QStringLiteral("after.txt"))));
    EXPECT_FALSE(manager->SetCurrentDirectoryW(QStringLiteral("missing")));
}

TEST(FtpSslDataManager, DefaultPortsAndNoNetworkWithoutAnAddress)
{
    EXPECT_EQ(sm::CFtpSslDataManager(true).defaultPort(), 990);
    EXPECT_EQ(sm::CFtpSslDataManager(false).defaultPort(), 21);
    sm::CFtpSslDataManager manager(true);
    EXPECT_FALSE(manager.Connect());
    EXPECT_FALSE(manager.IsConnected());
    QString out = QStringLiteral("same");
    EXPECT_TRUE(manager.GetCurrentDirectoryW(&out, nullptr));
    EXPECT_EQ(out, QStringLiteral("same"));
}

TEST(FtpSslDataManager, ImplicitTlsWithTheManagersPortAndTheAddressPath)
{
    FtpTestServer::Options options;
    options.implicitTls = true;
    FtpTestServer server(options);
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    QDir(server.rootFolder()).mkpath(QStringLiteral("dir/sub"));
    const QString address = QStringLiteral("ftp://%1:%2@127.0.0.1:%3/dir/sub")
                                .arg(server.user(), server.password())
                                .arg(server.port());
    // Port -1 with implicit TLS means 990, whatever port the address names.
    sm::CFtpSslDataManager byDefault(true);
    byDefault.client().setTimeoutSeconds(kFtpManagerTimeoutSeconds);
    ASSERT_TRUE(byDefault.SetFtpUrl(&address));
    EXPECT_FALSE(byDefault.Connect()) << "nothing listens on 990 here";

    sm::CFtpSslDataManager manager(true, server.port());
    manager.client().setTimeoutSeconds(kFtpManagerTimeoutSeconds);
    manager.client().setTrustedCertificates(server.certificateFile());
    ASSERT_TRUE(manager.SetFtpUrl(&address));
    ASSERT_TRUE(manager.Connect()) << manager.client().lastError().toStdString();
    ftptest::RecordingProgressDlg dlg;
    ASSERT_TRUE(manager.LocFileToFtpFile(ftpManagerLocalFile("i", QStringLiteral("i")),
                                         QStringLiteral("deep.txt"), &dlg));
    EXPECT_EQ(zt::test::readFile(server.rootFolder() + QStringLiteral("/dir/sub/deep.txt")), "i");
}
