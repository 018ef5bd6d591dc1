// The mail settings' text (the codec of the chart library's prepared passwords) and record:
// the codec's fixed examples, the round trip of every length, the default record's text, and
// records cut short or overlong.

#include "Corvalin/Boundary/Ascii85.h"
#include "ZentrelClient/App/SmtpProp.h"

#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>

namespace kvx {
namespace {

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

TEST(MailSettingsCodec, KnownGroupsEncodeAsTheCodecSays)
{
    struct Case
    {
        QByteArray bytes;
        QByteArray text;
    };
    const Case cases[] = {
        {bytesOf({0, 0, 0, 0}), "z"},
        {bytesOf({0xFF}), "$!"},
        {QByteArray("abc"), "+B>H"},
        {bytesOf({0, 0, 0}), "!!!!"},
        // Four zeros in the middle are one 'z'; a final group is never 'z'.
        {bytesOf({1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 0, 0, 0}),
         SmtpCodecText(bytesOf({1, 2, 3, 4})) + "z" +
             SmtpCodecText(bytesOf({5, 6, 7, 8})) + "!!!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SmtpCodecText(c.bytes), c.text);
        EXPECT_EQ(SmtpCodecBytes(c.text), c.bytes);
        EXPECT_EQ(nsPID::Ascii85Decode(c.text.constData(), 0, nullptr), c.bytes.size());
    }
    // Five digits of a full group, most significant first: 0x01020304 = 16909060.
    EXPECT_EQ(SmtpCodecText(bytesOf({1, 2, 3, 4})), QByteArray("!<N?+"));
}

TEST(MailSettingsCodec, EveryLengthUpTo64DecodesToItsBytes)
{
    QRandomGenerator random(20270103);
    for (int length = 0; length <= 64; ++length) {
        SCOPED_TRACE(length);
        QByteArray bytes(length, '\0');
        for (char &byte : bytes)
            byte = char(random.bounded(3) == 0 ? 0 : random.bounded(256));
        const QByteArray text = SmtpCodecText(bytes);
        EXPECT_LE(text.size(), (length + 3) / 4 * 5);
        for (char c : text)
            EXPECT_TRUE((c >= '!' && c <= 'u') || c == 'z');
        EXPECT_EQ(SmtpCodecBytes(text), bytes);
    }
}

TEST(MailSettingsCodec, DecodingNeverWritesPastItsCapacity)
{
    const QByteArray text = SmtpCodecText(QByteArray("settings of the server"));
    for (int capacity = 1; capacity < 10; ++capacity) {
        QByteArray out(16, '#');
        const int written =
            nsPID::Ascii85Decode(text.constData(), capacity, reinterpret_cast<std::uint8_t *>(out.data()));
        EXPECT_EQ(written, capacity);
        EXPECT_EQ(out.left(capacity), QByteArray("settings of the server").left(capacity));
        EXPECT_EQ(out.mid(capacity), QByteArray(16 - capacity, '#'));
    }
}

TEST(MailSettingsRecord, TheDefaultsMakeA33ByteRecordOf22CharactersWithFiveZ)
{
    const CSmtpProp defaults;
    EXPECT_EQ(defaults.GetRecord(nullptr, 0), CSmtpProp::kEmptyRecordSize);
    QString text;
    EncodeSmtpSettings(defaults, text);
    EXPECT_EQ(text.size(), 22);
    EXPECT_EQ(text.count(QLatin1Char('z')), 5);
    CSmtpProp read;
    read.m_nPort = 0;
    EXPECT_EQ(read.SetRecord(SmtpCodecBytes(text.toLatin1())), 33);
    EXPECT_EQ(read.m_nPort, 25);
    EXPECT_EQ(read.m_nMaxRecipients, 100);
}

CSmtpProp filledSettings()
{
    CSmtpProp settings;
    settings.m_strSenderName = QStringLiteral("Ada Lind");
    settings.m_strEmailAddress = QStringLiteral("ada@example.org");
    settings.m_strServer = QStringLiteral("mail.example.org");
    settings.m_strUserName = QStringLiteral("ada");
    settings.m_strPassword = QStringLiteral("s\u00e9cret\U0001F511");
    settings.m_nPort = 587;
    settings.m_nMaxRecipients = -1;
    settings.m_bRememberPassword = true;
    return settings;
}

TEST(MailSettingsRecord, ARecordReadsBackAndCarriesThePasswordOnlyWhenRemembered)
{
    CSmtpProp settings = filledSettings();
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember);
        settings.m_bRememberPassword = remember;
        CSmtpProp read;
        const QByteArray record = settings.Record();
        EXPECT_EQ(read.SetRecord(record), record.size());
        EXPECT_TRUE(read.LastRecordComplete());
        EXPECT_EQ(read.m_strSenderName, settings.m_strSenderName);
        EXPECT_EQ(read.m_strEmailAddress, settings.m_strEmailAddress);
        EXPECT_EQ(read.m_strServer, settings.m_strServer);
        EXPECT_EQ(read.m_strUserName, settings.m_strUserName);
        EXPECT_EQ(read.m_strPassword, remember ? settings.m_strPassword : QString());
        EXPECT_EQ(read.m_nPort, 587);
        EXPECT_EQ(read.m_nMaxRecipients, -1);
        EXPECT_EQ(read.m_bRememberPassword, remember);
    }
}

TEST(MailSettingsRecord, ACutRecordStopsAtTheFirstFieldThatDoesNotFit)
{
    const CSmtpProp settings = filledSettings();
    const QByteArray record = settings.Record();
    // The field ends: three numbers, five strings, the byte.
    const int senderEnd = 12 + 4 + 2 * int(settings.m_strSenderName.size());
    const int addressEnd = senderEnd + 4 + 2 * int(settings.m_strEmailAddress.size());
    struct Case
    {
        int length;
        int used;
        int port;
        QString sender;
        QString address;
    };
    const Case cases[] = {
        {3, 0, 25, {}, {}},
        {8, 8, 587, {}, {}},
        {senderEnd - 1, 12, 587, {}, {}},
        {senderEnd, senderEnd, 587, settings.m_strSenderName, {}},
        {addressEnd + 3, addressEnd, 587, settings.m_strSenderName,
         settings.m_strEmailAddress},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        CSmtpProp read;
        EXPECT_EQ(read.SetRecord(reinterpret_cast<const std::uint8_t *>(record.constData()),
                                 c.length),
                  c.used);
        EXPECT_FALSE(read.LastRecordComplete());
        EXPECT_EQ(read.m_nPort, c.port);
        EXPECT_EQ(read.m_strSenderName, c.sender);
        EXPECT_EQ(read.m_strEmailAddress, c.address);
        // Later fields keep their earlier values.
        EXPECT_TRUE(read.m_strServer.isEmpty());
        EXPECT_FALSE(read.m_bRememberPassword);
    }
    EXPECT_EQ(CSmtpProp().SetRecord(nullptr, 10), -1);
}

TEST(MailSettingsRecord, AStringCountPastTheEndOrNegativeStopsTheRead)
{
    for (const std::int32_t count : {-1, 1000, 0x40000000}) {
        SCOPED_TRACE(count);
        QByteArray record = CSmtpProp().Record();
        for (int i = 0; i < 4; ++i)
            record[12 + i] = char(std::uint32_t(count) >> (8 * i));
        CSmtpProp read;
        read.m_strSenderName = QStringLiteral("kept");
        EXPECT_EQ(read.SetRecord(record), 12);
        EXPECT_EQ(read.m_strSenderName, QStringLiteral("kept"));
    }
    // An oversized record reads its fields and leaves the rest.
    QByteArray longer = filledSettings().Record() + QByteArray(40, 'x');
    CSmtpProp read;
    EXPECT_EQ(read.SetRecord(longer), longer.size() - 40);
    EXPECT_TRUE(read.LastRecordComplete());
}

TEST(MailSettingsRecord, ASmallDestinationGetsTheFieldsThatFit)
{
    const CSmtpProp settings = filledSettings();
    const QByteArray whole = settings.Record();
    QByteArray part(20, '\0');
    const int written = settings.GetRecord(reinterpret_cast<std::uint8_t *>(part.data()), 20);
    EXPECT_EQ(written, 12);
    EXPECT_EQ(part.left(12), whole.left(12));
    EXPECT_EQ(part.mid(12), QByteArray(8, '\0'));
}

} // namespace
} // namespace kvx
