// What the section writers ask of the model: typed walks that end at an element of another
// kind, names of objects that are no named model objects, texts on one line and in a code page,
// the assistant arrangements, and the character set of a text's leading run.
#include "ZtmlTestSupport.h"

#include "Marquelle/Writer/ModelAccess.h"
#include "Smorvale/Model/StdListIterator.h"

#include <gtest/gtest.h>

namespace ModelAccessTest {

using ZTML::test::KeepingSink;

TEST(ModelAccess, AWalkEndsAtAnElementOfAnotherKind)
{
    kvx::XPtr<kvx::CStdListIterator> first, second, fourth;
    first.Assign(new kvx::CStdListIterator);
    second.Assign(new kvx::CStdListIterator);
    fourth.Assign(new kvx::CStdListIterator);
    kvx::XPtr<KeepingSink> other;
    other.Assign(new KeepingSink);
    kvx::XPtr<kvx::CStdListIterator> list;
    list.Assign(new kvx::CStdListIterator({static_cast<kvx::XIterator *>(first.Get()),
                                           static_cast<kvx::XIterator *>(second.Get()),
                                           static_cast<XSaveFilter *>(other.Get()),
                                           static_cast<kvx::XIterator *>(fourth.Get())}));
    list->xiRestart();
    kvx::XIter<kvx::XIterator> walk(kvx::XPtr<kvx::XIterator>(list.Get()));
    int walked = 0;
    while (walk.Next())
        ++walked;
    EXPECT_EQ(walked, 2);
    list->xiRestart();
    kvx::XPtr<kvx::XIterator> head;
    EXPECT_TRUE(ZT4::NextAs(list.Get(), head));
    EXPECT_EQ(head.Get(), static_cast<kvx::XIterator *>(first.Get()));
}

TEST(ModelAccess, NamesOfObjectsThatHaveNone)
{
    kvx::XPtr<KeepingSink> unnamed;
    unnamed.Assign(new KeepingSink);
    EXPECT_EQ(ZT4::GetObjectName(unnamed.Get()), QStringLiteral("--invalid name--"));
    EXPECT_EQ(ZT4::GetObjectName(nullptr), QStringLiteral("--invalid name--"));
    EXPECT_EQ(ZT4::GetObjectNameBytes(unnamed.Get(), 1253), QByteArray("--invalid name--"));
}

TEST(ModelAccess, TextsOnOneLineAndInACodePage)
{
    EXPECT_EQ(ZT4::WithoutLineBreaks(QStringLiteral("a\r\nb")), QStringLiteral("a b"));
    EXPECT_EQ(ZT4::WithoutLineBreaks(QStringLiteral("\r\nab")), QStringLiteral("ab"));
    EXPECT_EQ(ZT4::WithoutLineBreaks(QStringLiteral("ab\r\n")), QStringLiteral("ab "));
    EXPECT_EQ(ZT4::WithoutLineBreaks(QStringLiteral("a\n\n\rb")), QStringLiteral("a b"));
    EXPECT_EQ(ZT4::TextToCodePage(QString::fromUtf8("Ελ"), 1253), QByteArray("\xC5\xEB"));
    EXPECT_EQ(ZT4::TextToCodePage(QString::fromUtf8("Жж"), 1251), QByteArray("\xC6\xE6"));
    EXPECT_TRUE(ZT4::TextToCodePage(QString(), 1252).isEmpty());
    kvx::XVariant number;
    number.SetInt(5);
    EXPECT_TRUE(ZT4::ValueToCodePage(number, 1252).isEmpty());
    kvx::XVariant text;
    text.SetText(QStringLiteral("abc"));
    EXPECT_EQ(ZT4::ValueToCodePage(text, 1252), QByteArray("abc"));
}

TEST(ModelAccess, AssistantArrangements)
{
    for (int style : {21, 53, 245})
        EXPECT_TRUE(ZT4::IsAssistantStyle(style)) << style;
    for (int style : {0, 20, 22, 5})
        EXPECT_FALSE(ZT4::IsAssistantStyle(style)) << style;
}

TEST(ModelAccess, TheCharacterSetOfATextsLeadingRun)
{
    struct Row
    {
        const char *text;
        int charSet;
    };
    const Row rows[] = {
        {"", 0},
        {"Plain Latin text", 0},
        {"Ελληνικά", 161},
        {"Кириллица", 204},
        {"Łódź", 238},
        {"明朝", 128},
        {"Łódź Ελληνικά", 238}, // the leading run decides
        {"Ελληνικά Łódź", 161},
    };
    for (const Row &row : rows)
        EXPECT_EQ(ZT4::GetTextCharset(QString::fromUtf8(row.text)), row.charSet) << row.text;
}

} // namespace ModelAccessTest
