// The field values of the boxes of older chart files: each box bound to a person named by its
// number, texts made wide run by run in the code pages of their fonts with their line breaks as
// CR LF, numbers and money (the smallest money value for one out of range), the values' looks,
// pictures' records read through, and short records failing the read.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/BoxFieldValues.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "LegacyBoxStream.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace kvx::test::LegacyFieldValuesTest {

using namespace chart_file;

QByteArray number(double value)
{
    QByteArray bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8); // the machines we build on are little-endian
    return record(0x70, bytes);
}

QByteArray attribute(int id, std::int32_t value, int run = 0)
{
    return record(0x61, u16(id) + i32(value) + u16(run));
}

/// Font 2: Arial, Greek; font 3: Courier, Western.
QByteArray fonts()
{
    return marker(0x400B) + record(0x25, u16(2) + "Arial") + record(0x9C, u16(2) + u16(161)) +
           record(0x25, u16(3) + "Courier") + record(0x9C, u16(3) + u16(0)) + marker(0x600B);
}

// The fields the boxes fill: 1 and 5 texts, 2 an amount, 3 money, 4 a date, 6 a link.
enum : int {
    textField = 1,
    amountField = 2,
    moneyField = 3,
    dateField = 4,
    otherText = 5,
    linkField = 6
};

QByteArray definitions()
{
    const auto definition = [](int id, int code, const QByteArray &more = QByteArray()) {
        return marker(0x4008) + record(0x11, u16(id)) + record(0x12, u16(code)) + more +
               marker(0x6008);
    };
    // The number format record: its flags at 16 (after the size), the first one for money.
    QByteArray moneyFormat(14, '\0');
    moneyFormat += u16(0x1);
    return marker(0x4005) + record(0x10, u16(6)) + definition(textField, 0) +
           definition(amountField, 3) + definition(moneyField, 0, sized(0x71, moneyFormat)) +
           definition(dateField, 4) + definition(otherText, 0) + definition(linkField, 6) +
           marker(0x6005);
}

/// Box 0 with box 1 below it, box 1's records holding `values` (field groups).
QByteArray boxes(const QByteArray &values)
{
    using namespace legacy_boxes;
    return boxGroup(boxHeader(0) + boxBranch(0, 0, 0, 0) + marker(0x4007) + boxLink(1, 0) +
                    values + marker(0x6007) + marker(0x400C) + marker(0x600C));
}

QByteArray fields16(const QByteArray &inside)
{
    return marker(0x4008) + inside + marker(0x6008);
}

QByteArray fields32(const QByteArray &inside)
{
    return marker(0x4017) + inside + marker(0x6017);
}

QByteArray file(const QByteArray &values)
{
    return stream(documentRecords(fonts() + definitions() + boxes(values)));
}

class LegacyFieldValues : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }
    int read(const QByteArray &bytes)
    {
        project = emptyProject(host);
        return readInto(host, *project, bytes);
    }
    /// Box 1, below the sub-chart's top box.
    CPosition *box()
    {
        auto *own = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
        XPtr<XChPosition> top;
        if (!own || !own->GetTopPosition(&top))
            return nullptr;
        auto *root = dynamic_cast<CPosition *>(top.Get());
        if (!root || root->Children().size() != 1)
            return nullptr;
        return root->Children()[0].Get();
    }
    CFieldVal *value(int field)
    {
        XChFieldDef *definition = nullptr;
        if (!box() || !project->GetFieldDef(field, &definition))
            return nullptr;
        XPtr<XChFieldDef> held;
        held.Attach(definition);
        return box_field_value::ValueOf(box(), definition);
    }
    /// The box's format of the field (a stand-in while it keeps the design's look).
    CDataUnknown *format(int field)
    {
        m_format.Release();
        if (!box() || !box()->FindField(field, &m_format) || !m_format)
            return nullptr;
        return m_format->AsDataUnknown();
    }
    QString text(int field)
    {
        CFieldVal *found = value(field);
        return found ? found->StoredValue().GetText() : QStringLiteral("<none>");
    }

    Host host;
    XPtr<CProject> project;
    XPtr<XObj> m_format;
};

TEST(LegacyFieldValueConversions, LineBreaksAndMoney)
{
    using ZTX::CBoxFieldValues;
    EXPECT_EQ(CBoxFieldValues::NormaliseLineBreaks(QStringLiteral("a\rb\nc")),
              QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(CBoxFieldValues::NormaliseLineBreaks(QStringLiteral("\r\n\n\r\r\n")),
              QStringLiteral("\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(CBoxFieldValues::NormaliseLineBreaks(QStringLiteral("plain")),
              QStringLiteral("plain"));
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(CBoxFieldValues::MoneyFromDouble(12.5), 125000);
    EXPECT_EQ(CBoxFieldValues::MoneyFromDouble(1.23456), 12346) << "to the nearest";
    EXPECT_EQ(CBoxFieldValues::MoneyFromDouble(-1.23454), -12345);
    EXPECT_EQ(CBoxFieldValues::MoneyFromDouble(1e20), smallest);
    EXPECT_EQ(CBoxFieldValues::MoneyFromDouble(-1e20), smallest);
    EXPECT_EQ(CBoxFieldValues::MoneyFromDouble(std::numeric_limits<double>::quiet_NaN()),
              smallest);
    EXPECT_EQ(CBoxFieldValues::MoneyFromDouble(922337203685477.0), 9223372036854769664);
    EXPECT_EQ(CBoxFieldValues::MoneyFromDouble(922337203685477.6), smallest)
        << "at the range's edge the ten-thousandths no longer fit";
}

TEST_F(LegacyFieldValues, TextsNumbersAndMoneyReachTheBoxesPerson)
{
    const QByteArray values = fields16(
        record(0x11, u16(textField)) + record(0x60, "Jane Doe") + attribute(3, 0x123456) +
        record(0x11, u16(amountField)) + number(3.25) + record(0x60, "not a number") +
        record(0x11, u16(moneyField)) + number(1e20) + record(0x11, u16(dateField)) +
        record(0x60, "a date ignores its text") + record(0x11, u16(otherText)) +
        record(0x60, QByteArray("a\rb\nc\r\nd")) + record(0x11, u16(77)) +
        record(0x60, "an unknown field"));
    ASSERT_EQ(read(file(values)), prOk);
    ASSERT_NE(box(), nullptr);
    ASSERT_NE(box()->Record(), nullptr);
    XChPerson *person = box()->Record()->Person();
    ASSERT_NE(person, nullptr) << "the box is bound to a person";

    EXPECT_EQ(text(textField), QStringLiteral("Jane Doe"));
    ASSERT_NE(value(amountField), nullptr);
    EXPECT_EQ(value(amountField)->StoredValue().GetKind(), xvAmount);
    EXPECT_DOUBLE_EQ(value(amountField)->StoredValue().GetDouble(), 3.25);
    ASSERT_NE(value(moneyField), nullptr);
    EXPECT_EQ(value(moneyField)->GetType(), 3);
    EXPECT_EQ(value(moneyField)->StoredValue().GetKind(), xvMoney);
    EXPECT_EQ(value(moneyField)->StoredValue().GetMoney(), std::numeric_limits<std::int64_t>::min())
        << "1e20 is out of the money range";
    ASSERT_NE(value(dateField), nullptr);
    EXPECT_EQ(value(dateField)->StoredValue().GetKind(), xvEmpty);
    EXPECT_EQ(text(otherText), QStringLiteral("a\r\nb\r\nc\r\nd"));

    // The full text look: the chart's default with the field's own attributes over it.
    XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
    ASSERT_NE(format(textField), nullptr);
    ASSERT_TRUE(format(textField)->GetProp(&look, false));
    EXPECT_EQ(look.m_color, 0x123456u);
    EXPECT_EQ(look.m_font.lfHeight, -12);
    EXPECT_EQ(look.FaceName(), QStringLiteral("Calibri"));
    ASSERT_NE(format(otherText), nullptr);
    ASSERT_TRUE(format(otherText)->GetProp(&look, false));
    EXPECT_EQ(look.m_color, 0x282828u) << "the next field starts from the default again";
}

TEST_F(LegacyFieldValues, ABoxWithoutAPersonIsBoundToTheOneItsNumberNames)
{
    host.backing.autoCreatePerson = false;
    const QByteArray values = fields16(record(0x11, u16(textField)) + record(0x60, "Jane"));
    ASSERT_EQ(read(file(values)), prOk);
    ASSERT_NE(box(), nullptr);
    ASSERT_NE(box()->Record(), nullptr);
    EXPECT_EQ(box()->Record()->PersonId(), 1) << "the person of the box's number, made";
    EXPECT_EQ(text(textField), QStringLiteral("Jane"));

    // Without a field group no person is made.
    ASSERT_EQ(read(file(QByteArray())), prOk);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->Record()->PersonId(), -1);
}

TEST_F(LegacyFieldValues, RunsConvertWithTheirFontsCodePages)
{
    // Six bytes that read as alpha in the Greek code page and a-acute in the Western one.
    const QByteArray bytes(6, '\xE1');
    ASSERT_EQ(read(file(fields16(record(0x11, u16(textField)) + record(0x60, bytes) +
                                 attribute(2, 2, 3) + attribute(2, 3, 10)))),
              prOk);
    EXPECT_EQ(text(textField), QString::fromUtf8("αααááá"))
        << "bytes 0-2 in the first run's code page, 3-5 in the second's";
    XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
    ASSERT_NE(format(textField), nullptr);
    ASSERT_TRUE(format(textField)->GetProp(&look, false));
    EXPECT_EQ(look.FaceName(), QStringLiteral("Courier")) << "the last run's font stays";

    // A font the table lacks makes no run; a run at position 0 converts nothing by itself.
    ASSERT_EQ(read(file(fields16(record(0x11, u16(textField)) + record(0x60, bytes) +
                                 attribute(2, 99, 2) + attribute(2, 2, 0)))),
              prOk);
    EXPECT_EQ(text(textField), QString::fromUtf8("αααααα"));
}

TEST_F(LegacyFieldValues, ThirtyTwoBitNumbersAndValueStyles)
{
    QByteArray settings(38, '\0');
    settings.replace(8, 4, i32(1440));
    settings.replace(12, 4, i32(720));
    const QByteArray values =
        fields32(record(0x11, i32(textField)) + record(0x60, "x") + sized(0x99, u16(0x2)) +
                 sized(0x80, settings) + record(0x11, i32(linkField)) + record(0x60, "site") +
                 record(0x9D, "http://a\r\nb"));
    ASSERT_EQ(read(file(values)), prOk);
    EXPECT_EQ(text(textField), QStringLiteral("x"));
    EXPECT_EQ(text(linkField), QStringLiteral("site"));
    XPropAuto<CFieldValStyleProp> style(CFieldValStyle::AllMembers);
    ASSERT_NE(value(linkField), nullptr);
    ASSERT_TRUE(value(linkField)->GetProp(&style, false));
    EXPECT_EQ(style.m_link.GetText(), QStringLiteral("http://a b")) << "line breaks as spaces";
}

TEST_F(LegacyFieldValues, APicturesRecordsAreReadThrough)
{
    const auto picture = [](std::int16_t chunks, const QByteArray &chunk) {
        return record(0x85, u16(0) + u16(int(chunk.size())) + u16(chunks) + u16(0) +
                                QByteArray(8, '\0') + chunk);
    };
    const QByteArray raw = QByteArray("\xFF") + QByteArray(30, 'p');
    ASSERT_EQ(read(file(fields16(record(0x11, u16(textField)) + picture(2, raw.left(9)) +
                                 picture(0, raw.mid(9)) + record(0x11, u16(otherText)) +
                                 record(0x60, "after")))),
              prOk);
    EXPECT_EQ(text(otherText), QStringLiteral("after"));
    EXPECT_EQ(read(file(fields16(record(0x11, u16(textField)) + picture(2, raw.left(9)) +
                                 record(0x60, "a text among the chunks")))),
              prBrokenRecords);
}

TEST_F(LegacyFieldValues, ShortRecordsFailTheRead)
{
    struct Row
    {
        const char *what;
        QByteArray values;
        int result;
    };
    const Row rows[] = {
        {"a 16-bit number of one byte", fields16(record(0x11, "x")), prBrokenRecords},
        {"a 32-bit number of two bytes", fields32(record(0x11, u16(1))), prBrokenRecords},
        {"a short attribute", fields16(record(0x11, u16(1)) + record(0x61, "1234567")),
         prBrokenRecords},
        {"a short number", fields16(record(0x11, u16(amountField)) + record(0x70, "1234567")),
         prBrokenRecords},
        {"picture settings shorter than they read",
         fields16(record(0x11, u16(1)) + sized(0x80, QByteArray(20, '\0'))), prBrokenRecords},
        {"a short value flag", fields16(record(0x11, u16(1)) + sized(0x99, QByteArray())),
         prBrokenRecords},
        {"records without a field are ignored",
         fields16(record(0x60, "x") + record(0x70, "12345678") + record(0x9D, "y")), prOk},
        {"records of an unknown field are ignored",
         fields16(record(0x11, u16(77)) + record(0x70, "12345678") + sized(0x99, QByteArray())),
         prOk},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(read(file(row.values)), row.result);
    }
}

} // namespace kvx::test::LegacyFieldValuesTest
