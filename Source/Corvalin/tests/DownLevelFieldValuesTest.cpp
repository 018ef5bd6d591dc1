// The formatting of a box's field values in the down-level body: values without a look or
// link of their own are written as before, a link field's link text follows its value as link
// records, and a person's name is written in the name format its list names. Values with a
// look of their own are DownLevelFieldLooksTest's, pictures DownLevelFieldPicturesTest's.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "DownLevelFieldValuesFixture.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::DownLevelFieldValuesTest {

using namespace chart_file;
using namespace DownLevelFieldValuesFixture;

TEST_F(DownLevelFieldValues, ValuesWithoutALookOrLinkOfTheirOwnAreWrittenAsBefore)
{
    // The generated boxes keep their design's looks: no entry gains a list or link records,
    // and a second body is the same record for record.
    int lists = 0;
    const QByteArray first = body();
    const std::vector<CWalked> plain = comparable(first, lists);
    EXPECT_EQ(lists, 0);
    int links = 0;
    for (const CWalked &record : plain)
        links += record.tag == 0x9D || record.tag == 0x9E;
    EXPECT_EQ(links, 0);
    EXPECT_EQ(body(), first);
}

TEST_F(DownLevelFieldValues, ALinkFieldsLinkTextFollowsItsValue)
{
    XPtr<XChFieldDef> made;
    ASSERT_NE(project->NewFieldDef(&made, -1), -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    ASSERT_NE(field, nullptr);
    XPropAuto<CFieldDefStyleProp> schema(CFieldDefStyle::mSchema);
    schema.m_schema = 0x101;
    project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &schema));
    XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
    link.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
    project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &link));
    ASSERT_TRUE(field->Flags() & 0x8);
    CFieldVal *value = box_field_value::ValueOf(box, made.Get());
    ASSERT_NE(value, nullptr);
    XPropAuto<CFieldValStyleProp> target(CFieldValStyle::mLink);
    target.m_link.SetText(QStringLiteral("http://intranet/people/1\r\nsecond"));
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(value), &target));
    ASSERT_NE(value->Link(), nullptr);

    int index = -1;
    const QByteArray bytes = body(static_cast<XObj *>(made.Get()), &index);
    ASSERT_GE(index, 0);
    const std::vector<CWalked> entry = entryOf(bytes, index);
    std::size_t at = 0;
    while (at < entry.size() && entry[at].tag != 0x9E)
        ++at;
    ASSERT_LT(at + 1, entry.size());
    const QByteArray expected("http://intranet/people/1\r\nsecond\0", 33);
    EXPECT_EQ(longAt(entry[at].data, 0), std::uint32_t(expected.size()));
    EXPECT_EQ(entry[at + 1].tag, 0x9D);
    EXPECT_EQ(entry[at + 1].data, expected) << "line breaks kept, with its NUL";
}

TEST_F(DownLevelFieldValues, APersonNameIsWrittenInItsNameFormatWhichItsListNames)
{
    XChFieldDef *name = newField(0x702);
    ASSERT_NE(name, nullptr);
    XPropAuto<CNameStyleProp> format(CNameStyle::mNameFormat);
    format.m_nameFormat = 5;
    project->ExecuteCommand(XCommand(static_cast<XObj *>(name), &format));
    XVariant text;
    text.SetText(QStringLiteral("  Ann \t Smith  "));
    setValue(*box, *name, text);
    CFieldFmt *standIn = formatOf(*box, *name);
    ASSERT_NE(standIn, nullptr);
    XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
    look.SetFaceName(QStringLiteral("Courier New"));
    look.m_font.lfHeight = -12;
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(standIn), &look));

    int index = -1;
    const QByteArray bytes = body(static_cast<XObj *>(name), &index);
    ASSERT_GE(index, 0);
    const std::vector<CWalked> entry = entryOf(bytes, index);
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(entry.front().tag, 0x60);
    EXPECT_EQ(entry.front().data, QByteArray("Ann Smith\0", 10))
        << "the name as its format gives it";
    const std::vector<std::vector<std::uint32_t>> list = attributesOf(entry);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), (std::vector<std::uint32_t>{8, 5, 0})) << "the name format first";
}

} // namespace kvx::test::DownLevelFieldValuesTest
