// The password decryptor: protected chart buffers (RC4 keyed with the MD5 hash of the ANSI
// password) and protected viewer streams (the stream protection keyed with the prepared
// password), tried directly and through the host's password services.

#include "Corvalin/Boundary/Cryptor.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "HolderDoubles.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Compression/StreamResult.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace kvx::test::CryptorTest {

QByteArray records(int size)
{
    QByteArray bytes = "UOCF";
    for (int i = 0; bytes.size() < size; ++i)
        bytes += char(i * 31 + i / 97);
    return bytes;
}

struct Buffer
{
    explicit Buffer(QByteArray content)
        : bytes(std::move(content))
        , length(std::uint32_t(bytes.size()))
    {}
    std::uint8_t *data() { return reinterpret_cast<std::uint8_t *>(bytes.data()); }
    QByteArray plain() const { return bytes.left(qsizetype(length)); }

    QByteArray bytes;
    std::uint32_t length;
};

TEST(CryptorTest, ChartBufferOpensOnlyWithItsPassword)
{
    ASSERT_TRUE(ztxcrypt::CCryptor::ProviderUsable());
    // Enciphered independently of this code: RC4 under MD5("Geheim\xE9" in windows-1252).
    Buffer known(QByteArray("protected.") +
                 QByteArray("\xB9\xCB\x88\x6F\x93\x8A\x68\x9D\x4E\x8F\x0A\x69\x04\x9D\x54\xDC"
                            "\x06\x3E",
                            18));
    {
        ztxcrypt::CCryptor cryptor(known.data(), &known.length, ztxcrypt::ptPassword, {});
        EXPECT_TRUE(cryptor.TryPassword(QString::fromUtf16(u"Geheim\u00E9")));
        EXPECT_TRUE(cryptor.Succeeded());
    }
    EXPECT_EQ(known.plain(), "UOCF chart records");

    const QByteArray plain = records(200000);
    const QByteArray fixture = ztxcrypt::ProtectChartStream(QStringLiteral("Secret"), plain);
    ASSERT_EQ(fixture.size(), plain.size() + 10);
    EXPECT_TRUE(fixture.startsWith("protected."));
    EXPECT_NE(fixture.mid(10, 4), "UOCF");

    Buffer buffer(fixture);
    ztxcrypt::CCryptor cryptor(buffer.data(), &buffer.length, ztxcrypt::ptPassword, {});
    for (const QString &wrong : {QString(), QStringLiteral("secret"), QStringLiteral("S")}) {
        EXPECT_FALSE(cryptor.TryPassword(wrong)) << wrong.toStdString();
        EXPECT_FALSE(cryptor.Succeeded());
        EXPECT_EQ(buffer.bytes, fixture) << "a wrong password changes nothing";
        EXPECT_EQ(buffer.length, std::uint32_t(fixture.size()));
    }
    EXPECT_TRUE(cryptor.TryPassword(QStringLiteral("Secret")));
    EXPECT_EQ(buffer.length, std::uint32_t(plain.size()));
    EXPECT_EQ(buffer.plain(), plain);

    // A password of one character is like any other.
    Buffer single(ztxcrypt::ProtectChartStream(QStringLiteral("k"), plain.left(100)));
    ztxcrypt::CCryptor one(single.data(), &single.length, ztxcrypt::ptPassword, {});
    EXPECT_TRUE(one.TryPassword(QStringLiteral("k")));
    EXPECT_EQ(single.plain(), plain.left(100));
}

TEST(CryptorTest, ShortBuffers)
{
    Buffer marker(QByteArray("protected."));
    ztxcrypt::CCryptor empty(marker.data(), &marker.length, ztxcrypt::ptPassword, {});
    EXPECT_TRUE(empty.TryPassword(QStringLiteral("any")))
        << "a buffer of only the marker deciphers to an empty stream";
    EXPECT_EQ(marker.length, 0u);

    Buffer tooShort(QByteArray("protec"));
    ztxcrypt::CCryptor refused(tooShort.data(), &tooShort.length, ztxcrypt::ptPassword, {});
    EXPECT_FALSE(refused.TryPassword(QStringLiteral("any")));
    EXPECT_EQ(tooShort.length, 6u);

    // Fewer than four deciphered bytes cannot show the record stream's magic.
    Buffer three(ztxcrypt::ProtectChartStream(QStringLiteral("pw"), "UOC"));
    ztxcrypt::CCryptor cryptor(three.data(), &three.length, ztxcrypt::ptPassword, {});
    EXPECT_FALSE(cryptor.TryPassword(QStringLiteral("pw")));
    EXPECT_EQ(three.length, 13u);
}

TEST(CryptorTest, ChartBufferThroughHostPasswords)
{
    const QByteArray plain = records(3000);
    const QByteArray fixture = ztxcrypt::ProtectChartStream(QStringLiteral("Secret"), plain);

    HolderDouble host;
    host.passwords.answers = {QStringLiteral("first try"), QStringLiteral("Secret"),
                              QStringLiteral("never asked")};
    Buffer buffer(fixture);
    ztxcrypt::DecipherChartBuffer(&host, buffer.data(), &buffer.length, QByteArray());
    EXPECT_EQ(host.passwords.tries, 2);
    EXPECT_EQ(host.passwords.dialogTypes,
              std::vector<XIFHolder::EPswdDialogType>({XIFHolder::pdtChartFile}));
    EXPECT_EQ(buffer.plain(), plain);

    HolderDouble quiet;
    Buffer withCommandLine(fixture);
    ztxcrypt::DecipherChartBuffer(&quiet, withCommandLine.data(), &withCommandLine.length,
                                  QByteArray("Secret"));
    EXPECT_TRUE(quiet.passwords.dialogTypes.empty()) << "the command-line password is used";
    EXPECT_EQ(withCommandLine.plain(), plain);

    Buffer wrong(fixture);
    ztxcrypt::DecipherChartBuffer(&quiet, wrong.data(), &wrong.length, QByteArray("Other"));
    EXPECT_EQ(wrong.bytes, fixture);
}

std::shared_ptr<sm::CMemoryStream> protectedStream(const QByteArray &plain, const QString &key)
{
    auto stream = std::make_shared<sm::CMemoryStream>(plain);
    const QByteArray bytes = nsAW::PreparedPasswordBytes(key);
    stream->seek(0, sm::IStream::SeekOrigin::Begin);
    EXPECT_EQ(sm::protectStream(*stream, sm::kProtect,
                                reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                int(bytes.size())),
              sm::kStreamDone);
    return stream;
}

TEST(CryptorTest, ViewerStreamsByProtectionType)
{
    const QByteArray plain = records(5000);
    const QString users = QStringLiteral("anna\rfirst\rbob\rsecond\r");
    struct Row
    {
        const char *why;
        int protectionType;
        QString key;             ///< what the stream was protected with
        QByteArray commandLine;  ///< empty: the dialog answers
        std::vector<QString> answers;
        int result;
        XIFHolder::EPswdDialogType dialog;
    };
    const std::vector<Row> rows = {
        {"password on the command line", 16, QStringLiteral("pw"), "pw", {}, 0,
         XIFHolder::pdtChartFile},
        {"-1 counts as 16", -1, QStringLiteral("pw"), {}, {QStringLiteral("pw")}, 0,
         XIFHolder::pdtChartFile},
        {"wrong password", 16, QStringLiteral("pw"), "px", {}, 200, XIFHolder::pdtChartFile},
        {"user and password", 32, QString::fromUtf16(u"bob\r\u0416\r"), {},
         {QString::fromUtf16(u"bob\r\u0416\r")}, 0, XIFHolder::pdtUserAndPassword},
        {"a stored segment opens with the stored text", 48, users, {},
         {QStringLiteral("bob\rsecond"), QStringLiteral("bob\rsecond\r")}, 0,
         XIFHolder::pdtUserAndPassword},
        {"the first segment", 48, users, "anna\rfirst\r", {}, 0, XIFHolder::pdtChartFile},
        {"no stored segment matches", 48, users, {},
         {QStringLiteral("carl\rthird\r"), QStringLiteral("anna\rfirst\rbob\r")}, 200,
         XIFHolder::pdtUserAndPassword},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        auto stream = protectedStream(plain, row.key);
        const QByteArray protectedBytes = stream->data();
        HolderDouble host;
        host.passwords.answers = row.answers;
        int result = -7;
        stream->seek(0, sm::IStream::SeekOrigin::Begin);
        ztxcrypt::DecipherStream(&host, stream.get(), &result, row.commandLine,
                                 row.protectionType, users);
        EXPECT_EQ(result, row.result);
        if (row.commandLine.isEmpty())
            EXPECT_EQ(host.passwords.dialogTypes, std::vector({row.dialog}));
        else
            EXPECT_TRUE(host.passwords.dialogTypes.empty());
        EXPECT_EQ(stream->data(), row.result == 0 ? plain : protectedBytes);
    }
}

} // namespace kvx::test::CryptorTest
