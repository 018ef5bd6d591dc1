// What the section writers ask of the model: typed walks that end at an element of another
// kind, names of objects that are no named model objects, texts on one line and in a code page,
// the assistant arrangements, the character set of a text's leading run, and which field
// values count as empty.
#include "ZtmlTestSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XCommand.h"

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

/// The value object of field `index` in `box`.
kvx::XPtr<kvx::XChFieldVal> ValueObject(kvx::test::COrgGenerator &org, kvx::CPosition *box,
                                        int index)
{
    kvx::XPtr<kvx::XObj> found;
    kvx::XPtr<kvx::XChField> field;
    kvx::XPtr<kvx::XChFieldVal> value;
    const int id = org.Fields().Fields()[size_t(index)]->CDataTNamed::GetId();
    if (box->FindField(id, &found) && kvx::QueryFrom(found.Get(), &field) && field)
        field->GetFieldVal(&value);
    return value;
}

TEST(ModelAccess, FieldValuesThatCountAsEmpty)
{
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    kvx::test::COrgGenerator org(*project, 40);
    ASSERT_EQ(org.Build(), kvx::test::COrgGenerator::EBuild::Built);
    project->ClearHistory(true, true);
    kvx::CPosition *box = org.Boxes().front();
    const kvx::XPtr<kvx::XChFieldVal> department =
        ValueObject(org, box, kvx::test::COrgFields::departmentField);
    ASSERT_TRUE(department);
    ASSERT_EQ(department->GetValueKind(), kvx::xvText);
    struct Row
    {
        const char *text;
        bool empty;
    };
    const Row rows[] = {{"", true}, {"Sales", false}, {"0", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        kvx::XObj *target = static_cast<kvx::XDataUnknown *>(department->AsDataUnknown());
        ASSERT_EQ(project->ExecuteCommand(kvx::XCommand::ForText(target, QString::fromUtf8(row.text))),
                  0);
        EXPECT_EQ(ZT4::IsValueEmpty(department.Get()), row.empty);
    }
    // Persons hold values of some fields only: a money field without a value is empty, one
    // with a value (0 among them) is not.
    int withValue = 0;
    int withoutValue = 0;
    for (kvx::CPosition *each : org.Boxes()) {
        const kvx::XPtr<kvx::XChFieldVal> money =
            ValueObject(org, each, kvx::test::COrgFields::salaryField);
        ASSERT_TRUE(money);
        ASSERT_EQ(money->GetValueKind(), kvx::xvMoney);
        kvx::XVariant held;
        ZT4::GetObjectValueOf(money.Get(), held);
        EXPECT_EQ(ZT4::IsValueEmpty(money.Get()), held.GetKind() == kvx::xvEmpty);
        ++(held.GetKind() == kvx::xvEmpty ? withoutValue : withValue);
    }
    EXPECT_GT(withValue, 0);
    EXPECT_GT(withoutValue, 0);
    kvx::XVariant held;
    EXPECT_TRUE(ZT4::IsValueEmpty(nullptr));
    kvx::XPtr<KeepingSink> other;
    other.Assign(new KeepingSink);
    EXPECT_FALSE(ZT4::GetObjectValueOf(other.Get(), held));
    EXPECT_EQ(held.GetKind(), kvx::xvEmpty);
    project->ClearHistory(true, true);
}

} // namespace ModelAccessTest
