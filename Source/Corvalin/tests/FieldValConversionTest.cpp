// A field's value converted to the value of another field type: the table of conversions,
// texts parsed as money or else as percentages, amounts beyond the money range, and the pairs
// without a conversion, which leave the output as it was.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/FieldValConversion.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "FieldTestSupport.h"
#include "Smorvale/Model/XLocaleInfo.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace kvx::test::FieldValConversionTest {

using kvxutils::EFieldType;

/// Reads "$n" as money, "n%" as a percentage and plain numbers as amounts.
class ParsingLocale final : public XLocaleInfo
{
public:
    void FormatName(QString &out, const QString &name, int) const override { out = name; }
    void FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *) const override
    {
        out = QString::number(amount);
    }
    bool ParseMoney(const QString &text, std::int64_t &out, CMoneyStyle *) const override
    {
        bool ok = false;
        const double units = text.startsWith(u'$') ? text.mid(1).toDouble(&ok) : 0;
        out = static_cast<std::int64_t>(units * 10000);
        return ok;
    }
    bool ParsePercent(const QString &text, std::int64_t &out) const override
    {
        bool ok = false;
        const double percent = text.endsWith(u'%') ? text.chopped(1).toDouble(&ok) : 0;
        out = static_cast<std::int64_t>(percent * 100);
        return ok;
    }
    bool ParseAmount(const QString &text, double &out, CAmountStyle *) const override
    {
        bool ok = false;
        out = text.toDouble(&ok);
        return ok;
    }
};

XVariant Text(const char16_t *text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

XVariant Money(std::int64_t money)
{
    XVariant value;
    value.SetMoney(money);
    return value;
}

XVariant Number(double number, std::int32_t kind = xvAmount)
{
    XVariant value;
    value.SetDouble(number, kind);
    return value;
}

XVariant Int(std::int32_t number)
{
    XVariant value;
    value.SetInt(number);
    return value;
}

constexpr std::int32_t textSchema = 0x101;
constexpr std::int32_t nameSchema = 0x702;
constexpr std::int32_t moneySchema = 0xA03;
constexpr std::int32_t amountSchema = 0x904;
constexpr std::int32_t dateSchema = 0x806;

class FieldValToType : public ::testing::Test
{
protected:
    CFieldVal *ValueOf(std::int32_t schema, const XVariant &given)
    {
        CFieldDef *field = field_test_support::NewFieldDef(*project, schema);
        if (!field)
            return nullptr;
        XPtr<CDataUnknown> made =
            project->CreateObject(holder.Get(), ciFieldVal, field->CDataTNamed::GetId(), nullptr);
        auto *value = dynamic_cast<CFieldVal *>(made.Get());
        if (value) {
            CDoingScope step(project.Get());
            value->SetValue(given);
        }
        return value;
    }

    XPtr<CProject> project = AnnotationProject();
    XPtr<field_test_support::PlainHolder> holder =
        field_test_support::PlainHolder::Make(project.Get(), 1, false);
    ParsingLocale locale;
};

TEST_F(FieldValToType, TheTableConvertsParsesAndCopies)
{
    struct Case
    {
        const char *what;
        std::int32_t schema;
        XVariant value;
        EFieldType target;
        std::optional<XVariant> expected; ///< none: the pair has no conversion
    };
    const Case cases[] = {
        {"text to text", textSchema, Text(u"12.5"), kvxutils::ftText, Text(u"12.5")},
        {"text to name", textSchema, Text(u"Ann Lee"), kvxutils::ftName, Text(u"Ann Lee")},
        {"name to text", nameSchema, Text(u"Ann Lee"), kvxutils::ftText, Text(u"Ann Lee")},
        {"text as money", textSchema, Text(u"$3"), kvxutils::ftMoney, Money(30000)},
        {"text as a percentage", textSchema, Text(u"7%"), kvxutils::ftMoney, Money(700)},
        {"text that parses as no money", textSchema, Text(u"abc"), kvxutils::ftMoney, XVariant()},
        {"text as an amount", textSchema, Text(u"2.5"), kvxutils::ftAmount, Number(2.5)},
        {"text that is no amount", textSchema, Text(u"x"), kvxutils::ftAmount, XVariant()},
        {"text to picture", textSchema, Text(u"a"), kvxutils::ftPicture, std::nullopt},
        {"name to money", nameSchema, Text(u"$3"), kvxutils::ftMoney, std::nullopt},
        {"money to amount", moneySchema, Money(125000), kvxutils::ftAmount, Number(12.5)},
        {"money to money", moneySchema, Money(125000), kvxutils::ftMoney, Money(125000)},
        {"money to name", moneySchema, Money(125000), kvxutils::ftName, std::nullopt},
        {"amount to money", amountSchema, Number(2.5), kvxutils::ftMoney, Money(25000)},
        {"amount at four decimals", amountSchema, Number(1.23456), kvxutils::ftMoney, Money(12346)},
        {"negative amount", amountSchema, Number(-2.00005), kvxutils::ftMoney, Money(-20000)},
        {"amount at the money limit", amountSchema, Number(922337203685477.5), kvxutils::ftMoney,
         Money(9223372036854775000)},
        {"amount at the limit past 64 bits", amountSchema, Number(922337203685477.625),
         kvxutils::ftMoney, XVariant()},
        {"amount beyond money", amountSchema, Number(1e15), kvxutils::ftMoney, XVariant()},
        {"largest whole amount", amountSchema, Number(922337203685477.0), kvxutils::ftMoney,
         Money(9223372036854770000)},
        {"negative amount beyond money", amountSchema, Number(-1e300), kvxutils::ftMoney,
         XVariant()},
        {"date to date", dateSchema, Number(45000.5, xvDate), kvxutils::ftDate,
         Number(45000.5, xvDate)},
        {"date to text", dateSchema, Number(45000.5, xvDate), kvxutils::ftText, std::nullopt},
        {"date to amount", dateSchema, Number(45000.5, xvDate), kvxutils::ftAmount, std::nullopt},
    };
    for (const Case &c : cases) {
        CFieldVal *value = ValueOf(c.schema, c.value);
        ASSERT_NE(value, nullptr) << c.what;
        XVariant out = Int(-1);
        EXPECT_EQ(kvxutils::XConvertFieldVal(value, c.target, &locale, out), c.expected.has_value())
            << c.what;
        EXPECT_EQ(out, c.expected.value_or(Int(-1))) << c.what;
    }
}

TEST_F(FieldValToType, MoneyAndAmountsFormatAsTheirFieldShowsThem)
{
    for (const auto &[schema, stored] :
         {std::pair{moneySchema, Money(125000)}, std::pair{amountSchema, Number(2.5)}}) {
        CFieldVal *value = ValueOf(schema, stored);
        ASSERT_NE(value, nullptr);
        XPtr<XChFieldDef> definition;
        ASSERT_TRUE(value->GetFieldDef(&definition));
        XVariant shown = stored;
        ASSERT_TRUE(dynamic_cast<CFieldDef *>(definition.Get())->FormatValue(shown));
        ASSERT_EQ(shown.GetKind(), xvText);
        ASSERT_GT(shown.GetTextLength(), 0u);
        XVariant out;
        EXPECT_TRUE(kvxutils::XConvertFieldVal(value, kvxutils::ftText, nullptr, out));
        EXPECT_EQ(out, shown) << schema;
    }
}

TEST_F(FieldValToType, TypesOutOfRangeAndNoValueAnswerFalse)
{
    CFieldVal *value = ValueOf(textSchema, Text(u"a"));
    ASSERT_NE(value, nullptr);
    XVariant out = Int(-1);
    EXPECT_FALSE(kvxutils::XConvertFieldVal(value, EFieldType(0), &locale, out));
    EXPECT_FALSE(kvxutils::XConvertFieldVal(value, EFieldType(7), &locale, out));
    EXPECT_FALSE(kvxutils::XConvertFieldVal(nullptr, kvxutils::ftText, &locale, out));
    CFieldVal *untyped = ValueOf(0x107, Text(u"a"));
    ASSERT_NE(untyped, nullptr);
    EXPECT_FALSE(kvxutils::XConvertFieldVal(untyped, kvxutils::ftText, &locale, out));
    EXPECT_EQ(out, Int(-1));
    EXPECT_TRUE(kvxutils::XConvertFieldVal(value, kvxutils::ftText, nullptr, out))
        << "without a locale the project's is taken";
    EXPECT_EQ(out, Text(u"a"));
}

} // namespace kvx::test::FieldValConversionTest
