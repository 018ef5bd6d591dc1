// Feeds the frames another process may send a running instance through the instance channel
// itself: a channel listening in a run-time folder of the harness's own, a client connection
// that sends one frame at a time in chunks, waits for its answer, and goes on while the
// connection stands. Input: the first byte says whether the instance can take a file (bit 0)
// and the chunk size (bits 1 to 3, one to eight bytes); the rest is the frames, each made by
// the harness's own encoder from an item: a query with its right name, a query with a payload
// of the input's, a command line, a notice (of the kind a handler is registered for or of
// another), or raw bytes to the input's end (no frame, one cut short, one too long, or one
// with bytes after it). Checks the channel against a model of the protocol: each whole frame
// gets one answer byte, the query 1 exactly with its right name while the instance can take a
// file (and the connection then stands for the command line), a command line 1 exactly for an
// even payload, a notice 1 exactly for the registered kind, a malformed or too long frame 0,
// and the connection ends after every answer but a query's 1; a frame cut short gets no
// answer; and the command lines and notices taken are exactly those answered 1, each its
// payload decoded as UTF-16LE by the model, in order.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Sharvel/Instance/InstanceChannel.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QApplication>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t channelFuzzNoticeKind = 7;
constexpr std::uint32_t channelFuzzLimit = 64 * 1024;

/// The application and the run-time folder, made once for every harness of the program.
void channelFuzzSetUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "InstanceChannelFuzzer";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives as long as the process
    }
    static QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

std::vector<QByteArray> &channelFuzzNotices()
{
    static std::vector<QByteArray> taken;
    return taken;
}

class ChannelFuzzReceiver final : public kvx::CInstanceChannel::IReceiver
{
public:
    bool CanTakeFile() override { return canTake; }
    bool TakeCommandLine(const QString &line) override
    {
        lines << line;
        return true;
    }
    bool canTake = false;
    QStringList lines;
};

/// A frame as the protocol describes it: "ZTIM", the kind and the payload's length (32 bits,
/// little-endian each), the payload.
QByteArray channelFuzzFrame(std::uint32_t kind, const QByteArray &payload)
{
    QByteArray frame("ZTIM");
    char word[4];
    qToLittleEndian<quint32>(kind, word);
    frame.append(word, 4);
    qToLittleEndian<quint32>(quint32(payload.size()), word);
    frame.append(word, 4);
    return frame + payload;
}

/// What the model expects of one send: no answer (a frame cut short), or its answer byte and
/// whether the connection ends after it; and what the instance takes from it.
struct ChannelFuzzExpected
{
    bool answered = false;
    bool accepted = false;
    bool last = true;
    bool commandLine = false;
    bool notice = false;
    QByteArray payload;
};

ChannelFuzzExpected channelFuzzModel(const QByteArray &sent, bool canTake)
{
    ChannelFuzzExpected out;
    const QByteArray magic("ZTIM");
    if (!magic.startsWith(sent.left(4))) {
        out.answered = true; // no frame
        return out;
    }
    if (sent.size() < 12)
        return out; // cut short
    const quint32 length = qFromLittleEndian<quint32>(sent.constData() + 8);
    if (length > channelFuzzLimit) {
        out.answered = true; // too long
        return out;
    }
    if (std::uint64_t(sent.size()) < 12 + std::uint64_t(length))
        return out; // cut short
    const quint32 kind = qFromLittleEndian<quint32>(sent.constData() + 4);
    out.answered = true;
    out.payload = sent.mid(12, qsizetype(length));
    if (kind == 0) {
        out.accepted = canTake && out.payload == "ZT_OPENFILEREQUEST";
        out.last = !out.accepted;
    } else if (kind == 1) {
        out.accepted = out.commandLine = out.payload.size() % 2 == 0;
    } else {
        out.accepted = out.notice = kind == channelFuzzNoticeKind;
    }
    return out;
}

QString channelFuzzUtf16(const QByteArray &payload)
{
    QString line;
    for (qsizetype at = 0; at + 1 < payload.size(); at += 2)
        line += QChar(char16_t(std::uint8_t(payload[at]) | std::uint8_t(payload[at + 1]) << 8));
    return line;
}

/// Handles events until `done` holds or `ms` pass.
template <class Done> bool channelFuzzPump(Done done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

/// The frames the input's items make (see the top of the file).
std::vector<QByteArray> channelFuzzSends(const std::uint8_t *data, std::size_t size)
{
    std::vector<QByteArray> sends;
    std::size_t at = 0;
    const auto take = [&](std::size_t count) {
        const std::size_t n = std::min(count, size - at);
        const QByteArray bytes(reinterpret_cast<const char *>(data + at), qsizetype(n));
        at += n;
        return bytes;
    };
    while (at < size) {
        const int item = data[at++] % 5;
        const std::size_t length = at < size ? data[at++] : 0;
        switch (item) {
        case 0: sends.push_back(channelFuzzFrame(0, "ZT_OPENFILEREQUEST")); break;
        case 1: sends.push_back(channelFuzzFrame(0, take(length))); break;
        case 2: sends.push_back(channelFuzzFrame(1, take(length))); break;
        case 3: {
            const std::uint32_t kind = 2 + length % 8;
            const std::size_t n = at < size ? data[at++] : 0;
            sends.push_back(channelFuzzFrame(kind, take(n)));
            break;
        }
        default:
            sends.push_back(take(size - at));
            break;
        }
    }
    return sends;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    channelFuzzSetUp();
    static const bool registered = kvx::CInstanceChannel::RegisterHandler(
        channelFuzzNoticeKind, [](const QByteArray &payload) { channelFuzzNotices().push_back(payload); });
    ZT_FUZZ_REQUIRE(registered);
    channelFuzzNotices().clear();

    ChannelFuzzReceiver receiver;
    receiver.canTake = (data[0] & 1) != 0;
    const qsizetype chunk = ((data[0] >> 1) & 7) + 1;
    const std::vector<QByteArray> sends = channelFuzzSends(data + 1, size - 1);

    kvx::CInstanceChannel channel(&receiver);
    ZT_FUZZ_REQUIRE(channel.Listen(QStringLiteral("ZentrelFuzz")));
    QLocalSocket client;
    client.connectToServer(channel.SocketPath());
    ZT_FUZZ_REQUIRE(client.waitForConnected(2000));

    QStringList lines;
    std::vector<QByteArray> notices;
    for (const QByteArray &sent : sends) {
        if (client.state() != QLocalSocket::ConnectedState)
            break;
        // Chunk by chunk, as long as no answer came: a sender reads the answer of its frame
        // before it writes anything more (the bytes after a whole frame are no one's).
        for (qsizetype from = 0; from < sent.size(); from += chunk) {
            client.write(sent.mid(from, chunk));
            client.flush();
            for (int round = 0; round < 3; ++round)
                QCoreApplication::processEvents();
            if (client.bytesAvailable() > 0 || client.state() != QLocalSocket::ConnectedState)
                break;
        }
        const ChannelFuzzExpected expected = channelFuzzModel(sent, receiver.canTake);
        if (!expected.answered) {
            // Nothing comes for a frame cut short; the connection stands.
            channelFuzzPump([&] { return client.bytesAvailable() > 0; }, 20);
            ZT_FUZZ_REQUIRE(client.bytesAvailable() == 0);
            break;
        }
        ZT_FUZZ_REQUIRE(channelFuzzPump([&] { return client.bytesAvailable() > 0; }, 3000));
        const QByteArray answer = client.read(1);
        ZT_FUZZ_REQUIRE(answer == QByteArray(1, expected.accepted ? 1 : 0));
        if (expected.commandLine)
            lines << channelFuzzUtf16(expected.payload);
        if (expected.notice)
            notices.push_back(expected.payload);
        if (expected.last) {
            // The instance ends the connection after its answer.
            ZT_FUZZ_REQUIRE(channelFuzzPump(
                [&] { return client.state() == QLocalSocket::UnconnectedState; }, 3000));
            break;
        }
        // After the query's 1 the connection stands for the command line.
        channelFuzzPump([&] { return client.state() != QLocalSocket::ConnectedState; }, 20);
        ZT_FUZZ_REQUIRE(client.state() == QLocalSocket::ConnectedState);
        ZT_FUZZ_REQUIRE(client.bytesAvailable() == 0); // one answer per frame
    }
    // What was taken is carried out once the answer went out.
    channelFuzzPump([&] {
        return receiver.lines.size() >= lines.size() && channelFuzzNotices().size() >= notices.size();
    }, 3000);
    QCoreApplication::processEvents();
    ZT_FUZZ_REQUIRE(receiver.lines == lines);
    ZT_FUZZ_REQUIRE(channelFuzzNotices() == notices);
    client.abort();
    channel.Close();
    return 0;
}
