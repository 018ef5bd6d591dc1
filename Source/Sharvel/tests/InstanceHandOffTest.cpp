// The hand-off between running instances, between real processes: instances of the program
// (the probe's main frames) listen in a temporary run-time folder, and new processes started
// with a command line hand it to them or start on their own. Also the channel's answers to
// notices and to bytes that are no message, and the folder the sockets live in.

#include "Sharvel/Instance/InstanceChannel.h"
#include "Sharvel/Instance/InstanceFolder.h"
#include "Sharvel/Instance/InstanceMessage.h"
#include "Sharvel/Instance/InstanceSender.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QLocalSocket>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace kvx::test::InstanceHandOffTest {

constexpr const char *kProp = "Zentrel9";

class InstanceHandOff : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid() && work.isValid());
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        for (auto &process : instances) {
            process->kill();
            process->waitForFinished(5000);
        }
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    }

    QProcessEnvironment environment(const QString &mode, const QString &prop) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("ZT_PROBE_MODE"), mode);
        env.insert(QStringLiteral("ZT_PROBE_PROP"), prop);
        return env;
    }

    /// Starts an instance in `state` that logs into `log`; it listens when this answers.
    QString startInstance(const QString &state = {})
    {
        const QString log = work.filePath(QStringLiteral("instance%1.log").arg(instances.size()));
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = environment(QStringLiteral("serve"), QString::fromLatin1(kProp));
        env.insert(QStringLiteral("ZT_PROBE_LOG"), log);
        env.insert(QStringLiteral("ZT_PROBE_STATE"), state);
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->setReadChannel(QProcess::StandardOutput);
        process->start(QString::fromLatin1(ZT_INSTANCE_PROBE), {});
        EXPECT_TRUE(process->waitForStarted(10000));
        QElapsedTimer clock;
        clock.start();
        while (!process->canReadLine() && clock.elapsed() < 30000)
            process->waitForReadyRead(1000);
        EXPECT_EQ(process->readLine().trimmed(), QByteArray("ready"));
        instances.push_back(std::move(process));
        // The next socket's name sorts after this one's.
        QThread::msleep(5);
        return log;
    }

    /// A new process with `arguments` as its command line; its exit code. The time-out is
    /// long unless a test is about it, so that a busy machine's slow answers still count.
    int startNew(const QStringList &arguments, const QString &prop = QString::fromLatin1(kProp),
                 const QString &timeout = QStringLiteral("5000"))
    {
        QProcess process;
        QProcessEnvironment env = environment(QStringLiteral("send"), prop);
        env.insert(QStringLiteral("ZT_PROBE_TIMEOUT"), timeout);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(work.path());
        process.start(QString::fromLatin1(ZT_INSTANCE_PROBE), arguments);
        if (!process.waitForFinished(60000))
            return -1;
        return process.exitCode();
    }

    /// The lines of a log once it has `count` of them (or after a few seconds).
    static QStringList logLines(const QString &log, int count = 1, int waitMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        QStringList lines;
        do {
            QFile file(log);
            lines.clear();
            if (file.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : file.readAll().split('\n'))
                    if (!line.isEmpty())
                        lines.append(QString::fromUtf8(line));
            }
            if (lines.size() >= count)
                break;
            QThread::msleep(50);
        } while (clock.elapsed() < waitMs);
        return lines;
    }

    QString folder() const { return runtime.filePath(QString::fromLatin1(kProp)); }

    QTemporaryDir runtime;
    QTemporaryDir work;
    std::vector<std::unique_ptr<QProcess>> instances;

private:
    QByteArray m_savedRuntime;
};

TEST_F(InstanceHandOff, ARelativeFileOpensByItsAbsolutePathInTheRunningInstance)
{
    const QString log = startInstance();
    QFile chart(work.filePath(QStringLiteral("My Chart.ztx")));
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
    chart.close();
    EXPECT_EQ(startNew({QStringLiteral("-or"), QStringLiteral("My Chart.ztx")}), 0);
    EXPECT_EQ(logLines(log), QStringList{QStringLiteral("shell 1 %1 ").arg(chart.fileName())});
}

TEST_F(InstanceHandOff, AnInstanceInPrintPreviewRefusesAndTheNextTakesTheLine)
{
    const QString preview = startInstance(QStringLiteral("preview"));
    const QString next = startInstance();
    EXPECT_EQ(startNew({QStringLiteral("-or"), QStringLiteral("-p"), QStringLiteral("/c/a.ztx")}),
              0);
    EXPECT_EQ(logLines(next), QStringList{QStringLiteral("shell 2 /c/a.ztx ")});
    EXPECT_TRUE(logLines(preview, 1, 300).isEmpty());
}

TEST_F(InstanceHandOff, AHungInstanceIsSkippedAfterTheTimeOut)
{
    const QString hung = startInstance(QStringLiteral("hang"));
    const QString next = startInstance();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(startNew({QStringLiteral("-or"), QStringLiteral("/c/b.ztx")}, QString::fromLatin1(kProp),
                       QStringLiteral("1000")),
              0);
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_EQ(logLines(next), QStringList{QStringLiteral("shell 1 /c/b.ztx ")});
    EXPECT_TRUE(logLines(hung, 1, 100).isEmpty());
}

TEST_F(InstanceHandOff, ATimeOutOfZeroWaitsForASlowAnswer)
{
    const QString slow = startInstance(QStringLiteral("slow"));
    // A slow answer comes after the 500 milliseconds of the default: the process starts alone.
    EXPECT_EQ(startNew({QStringLiteral("-or"), QStringLiteral("/c/c.ztx")},
                       QString::fromLatin1(kProp), QString()),
              3);
    EXPECT_EQ(startNew({QStringLiteral("-or"), QStringLiteral("/c/c.ztx")},
                       QString::fromLatin1(kProp), QStringLiteral("0")),
              0);
    EXPECT_EQ(logLines(slow), QStringList{QStringLiteral("shell 1 /c/c.ztx ")});
}

TEST_F(InstanceHandOff, LinesThatAskForNoHandOffStartANewInstance)
{
    const QString log = startInstance();
    struct Row
    {
        const char *why;
        QStringList arguments;
        QString prop;
    };
    const std::vector<Row> rows = {
        {"no -or", {QStringLiteral("/c/d.ztx")}, QString::fromLatin1(kProp)},
        {"-or without a file", {QStringLiteral("-or")}, QString::fromLatin1(kProp)},
        {"another command", {QStringLiteral("-or"), QStringLiteral("-Register")},
         QString::fromLatin1(kProp)},
        {"an empty property name", {QStringLiteral("-or"), QStringLiteral("/c/d.ztx")}, QString()},
        {"another program's name", {QStringLiteral("-or"), QStringLiteral("/c/d.ztx")},
         QStringLiteral("Other")},
    };
    for (const Row &row : rows)
        EXPECT_EQ(startNew(row.arguments, row.prop), 3) << row.why;
    EXPECT_TRUE(logLines(log, 1, 300).isEmpty());
}

TEST_F(InstanceHandOff, AStaleSocketIsRemovedAndTheLiveInstanceTakesTheLine)
{
    const QString log = startInstance();
    // A socket left by an instance that died: bound, never listened on, sorting first.
    const QString stale = QDir(folder()).filePath(QStringLiteral("0000000000000-1-0000"));
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(stale);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    close(descriptor);
    ASSERT_EQ(nmInstance::instanceSockets(folder()).size(), 2);

    EXPECT_EQ(startNew({QStringLiteral("-or"), QStringLiteral("/c/e.ztx")}), 0);
    EXPECT_EQ(logLines(log), QStringList{QStringLiteral("shell 1 /c/e.ztx ")});
    EXPECT_FALSE(QFile::exists(stale));
}

TEST_F(InstanceHandOff, OnlyOpenAndPrintLinesRunInTheReceiver)
{
    const QString log = startInstance();
    const QString folderPath = folder();
    for (const char *line : {"\"zentrel\" -Unregister", "\"zentrel\" -or -new",
                             "\"zentrel\" -or -pw \"/c/f.ztx\"", "\"zentrel\" -or -zz"}) {
        nmInstance::handCommandLineToRunning(QString::fromLatin1(kProp),
                                             QString::fromLatin1(line), 5000);
    }
    ASSERT_TRUE(nmInstance::handCommandLineToRunning(
        QString::fromLatin1(kProp), QStringLiteral("\"zentrel\" -or -pt \"/c/g.ztx\" \"Office\""),
        5000));
    // Only the print-to line ran, and it ran last.
    EXPECT_EQ(logLines(log), QStringList{QStringLiteral("shell 3 /c/g.ztx Office")});
    EXPECT_EQ(logLines(log, 2, 300).size(), 1);
    (void)folderPath;
}

TEST_F(InstanceHandOff, ANoticeReachesItsHandlerOnceAndAnUnknownKindIsRefused)
{
    const QString log = startInstance();
    EXPECT_EQ(nmInstance::sendNoticeToRunning(QString::fromLatin1(kProp), 77, "hello", {}, 5000),
              1);
    EXPECT_EQ(logLines(log), QStringList{QStringLiteral("notice hello")});
    EXPECT_EQ(logLines(log, 2, 500).size(), 1);
    EXPECT_EQ(nmInstance::sendNoticeToRunning(QString::fromLatin1(kProp), 78, "hello", {}, 5000),
              0);
    // The instance's own socket is left out.
    const QStringList sockets = nmInstance::instanceSockets(folder());
    ASSERT_EQ(sockets.size(), 1);
    EXPECT_EQ(nmInstance::sendNoticeToRunning(QString::fromLatin1(kProp), 77, "again",
                                              sockets.front(), 5000),
              0);
    EXPECT_EQ(logLines(log, 2, 300).size(), 1);
}

TEST_F(InstanceHandOff, BytesThatAreNoMessageOrTooLongAreRefused)
{
    startInstance();
    const QStringList sockets = nmInstance::instanceSockets(folder());
    ASSERT_EQ(sockets.size(), 1);
    struct Row
    {
        const char *why;
        QByteArray bytes;
    };
    QByteArray tooLong = nmInstance::encodeInstanceMessage(77, QByteArray(16, 'x'));
    // The header announces one byte over the limit.
    const quint32 length = nmInstance::kMaxPayload + 1;
    std::memcpy(tooLong.data() + 8, &length, 4);
    const std::vector<Row> rows = {
        {"over 64 KiB", tooLong},
        {"no frame", QByteArray("GET / HTTP/1.0\r\n\r\n")},
        {"a query of another name", nmInstance::encodeInstanceMessage(0, "OTHER_REQUEST")},
        {"an odd command line", [] {
             QByteArray query = nmInstance::encodeInstanceMessage(0, "ZT_OPENFILEREQUEST");
             return query;
         }()},
    };
    for (const Row &row : rows) {
        QLocalSocket socket;
        socket.connectToServer(sockets.front());
        ASSERT_TRUE(socket.waitForConnected(5000)) << row.why;
        socket.write(row.bytes);
        ASSERT_TRUE(socket.waitForBytesWritten(5000)) << row.why;
        ASSERT_TRUE(socket.bytesAvailable() > 0 || socket.waitForReadyRead(5000)) << row.why;
        char answer = 9;
        ASSERT_EQ(socket.read(&answer, 1), 1) << row.why;
        if (std::string(row.why) == "an odd command line") {
            // The query is accepted; a command line of an odd number of bytes is not.
            EXPECT_EQ(answer, nmInstance::kAccepted);
            socket.write(nmInstance::encodeInstanceMessage(1, "abc"));
            ASSERT_TRUE(socket.waitForBytesWritten(5000));
            ASSERT_TRUE(socket.bytesAvailable() > 0 || socket.waitForReadyRead(5000));
            ASSERT_EQ(socket.read(&answer, 1), 1);
        }
        EXPECT_EQ(answer, nmInstance::kRefused) << row.why;
    }
    EXPECT_TRUE(nmInstance::encodeInstanceMessage(77, QByteArray(nmInstance::kMaxPayload + 1, 'x'))
                    .isEmpty());
}

TEST_F(InstanceHandOff, TheSocketFolderIsTheUsersAlone)
{
    CInstanceChannel channel(nullptr);
    ASSERT_TRUE(channel.Listen(QString::fromLatin1(kProp)));
    struct stat info {};
    ASSERT_EQ(lstat(QFile::encodeName(folder()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    channel.Close();
    EXPECT_TRUE(nmInstance::instanceSockets(folder()).isEmpty());

    // A folder opened to others is closed again before a socket is made in it.
    ASSERT_EQ(chmod(QFile::encodeName(folder()).constData(), 0777), 0);
    ASSERT_TRUE(channel.Listen(QString::fromLatin1(kProp)));
    ASSERT_EQ(lstat(QFile::encodeName(folder()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    channel.Close();

    // A link in its place, or a name that is no file name, gives no folder at all.
    const QString elsewhere = work.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(symlink(QFile::encodeName(elsewhere).constData(),
                      QFile::encodeName(runtime.filePath(QStringLiteral("Linked"))).constData()),
              0);
    EXPECT_FALSE(channel.Listen(QStringLiteral("Linked")));
    EXPECT_FALSE(channel.Listen(QStringLiteral("../x")));
    EXPECT_FALSE(channel.Listen(QString()));
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

} // namespace kvx::test::InstanceHandOffTest
