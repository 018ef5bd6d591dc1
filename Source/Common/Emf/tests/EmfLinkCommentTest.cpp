// The link-comment codec: the sizes of what it writes, every string length form, and the
// comments it refuses or reads only in part.

#include "Common/Emf/EmfLinkComment.h"
#include "Common/Emf/EmfOutStream.h"

#include <gtest/gtest.h>

namespace kvx::test::EmfLinkCommentTest {

using namespace zt::emf;

TEST(EmfLinkComment, AOneCharacterTextTakesFortySixBytes)
{
    EXPECT_EQ(EmfLinkComment::encode({EmfLink::Inner, 0, 0, 0, 0, QStringLiteral("x")}).size(), 46);
}

TEST(EmfLinkComment, EveryLengthFormReadsBack)
{
    for (const qsizetype length : {0, 1, 254, 255, 65533, 65534, 70000}) {
        const EmfLink link{EmfLink::Outer, 1, 1, 2, 1.5, QString(length, QChar(0x4E2D))};
        const QByteArray bytes = EmfLinkComment::encode(link);
        const qsizetype lengthBytes = length < 255 ? 1 : length < 65534 ? 3 : 7;
        EXPECT_EQ(bytes.size(), 40 + 3 + lengthBytes + 2 * length) << length;
        const auto back = EmfLinkComment::decode(bytes);
        ASSERT_TRUE(back) << length;
        EXPECT_EQ(*back, link) << length;
    }
}

TEST(EmfLinkComment, ReadsEightBitTextsInTheAnsiCodePage)
{
    QByteArray bytes;
    EmfOutStream out(bytes);
    out.u32(EmfLinkComment::kMark);
    out.i32(0);
    for (int i = 0; i < 4; ++i)
        out.f64(i);
    out.u8(3);
    out.bytes("a\x80\xE9");
    const auto link = EmfLinkComment::decode(bytes);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->text, QStringLiteral("a€é"));
    EXPECT_EQ(link->bottom, 3.0);
}

TEST(EmfLinkComment, RefusesWhatIsNoLinkAndKeepsAnEmptyLinkOfABodyCutShort)
{
    const QByteArray good = EmfLinkComment::encode({EmfLink::Inner, 1, 2, 3, 4, QStringLiteral("tit::")});
    QByteArray wrongMark = good;
    wrongMark[0] = 0x58;
    QByteArray typeTwo = good;
    typeTwo[4] = 2;
    EXPECT_FALSE(EmfLinkComment::decode(good.first(8)));
    EXPECT_FALSE(EmfLinkComment::decode(wrongMark));
    EXPECT_FALSE(EmfLinkComment::decode(typeTwo));
    for (qsizetype length = 9; length < good.size(); ++length) {
        const auto cut = EmfLinkComment::decode(good.first(length));
        ASSERT_TRUE(cut) << length;
        EXPECT_EQ(*cut, (EmfLink{EmfLink::Inner, 0, 0, 0, 0, {}})) << length;
    }
    EXPECT_EQ(EmfLinkComment::decode(good)->text, QStringLiteral("tit::"));
}

} // namespace kvx::test::EmfLinkCommentTest
