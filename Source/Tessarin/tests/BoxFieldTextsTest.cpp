// Field texts on a generated organisation with persons: the value of each field kind as its
// definition formats it, and the names of functions, ranges, value types and schemas, the
// formula texts and the status text, from the chart library's string table.

#include "BoxFieldsFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxFieldTextsTest {

using namespace BoxFieldsFixture;

class BoxFieldTexts : public CBoxFieldsFixture
{};

TEST_F(BoxFieldTexts, ValueTextsOfEachFieldKind)
{
    XVariant number, money, date, noDate;
    number.SetDouble(42.5, xvAmount);
    money.SetMoney(12345000);
    date.SetDate(36000.0);
    const struct
    {
        CFieldDef *field;
        XVariant value;
        const char *kept;
        const char *flat;
    } cases[] = {
        {def(COrgFields::surnameField), {}, "Okafor", "Okafor"},
        {def(3), {}, "Line one\nLine two", "Line oneLine two"},
        {def(7), number, "43", "43"}, // numbers show no decimals by default
        {def(8), date, "7/24/98", "7/24/98"},
        {def(COrgFields::salaryField), money, "$1,234.50", "$1,234.50"},
    };
    setText(def(COrgFields::surnameField), QStringLiteral("Okafor"));
    setText(def(3), QStringLiteral("Line one\nLine two"));
    for (const auto &c : cases) {
        if (!c.value.IsEmpty())
            setValue(c.field, c.value);
        XChField *model = modelField(c.field);
        ASSERT_NE(model, nullptr);
        CZTField field(box, nullptr, &info, model);
        EXPECT_EQ(field.GetFieldValueText(true).toStdString(), c.kept) << c.field->GetId();
        EXPECT_EQ(field.GetFieldValueText(false).toStdString(), c.flat) << c.field->GetId();
        EXPECT_EQ(field.GetFieldName(), c.field->NameText());
        EXPECT_FALSE(field.IsPicture());
        EXPECT_FALSE(field.IsFormula());
    }

    // Without a model field: no value, no name, no texts.
    CZTField none(box, nullptr, &info, nullptr);
    EXPECT_TRUE(none.GetFieldValueText(true).isEmpty());
    EXPECT_TRUE(none.GetFieldName().isEmpty());
    EXPECT_TRUE(none.GetStatusBarString().isEmpty());
    EXPECT_EQ(none.GetPicture(), nullptr);
    EXPECT_EQ(none.GetFieldType(), 0);
}


namespace {

/// A function or range code and the text the string table gives for it.
struct CCodeCase
{
    char code[4];
    const char *text;
};

CFormulaArg argument(std::int32_t key, const XVariant &value)
{
    CFormulaArg made;
    made.key = key;
    made.value = value;
    return made;
}

XVariant fieldValue(CFieldDef *field)
{
    XVariant value;
    value.SetObject(static_cast<XChFieldDef *>(field));
    return value;
}

/// A small count, as the text functions take their positions and lengths.
XVariant smallCount(std::uint8_t width, std::int32_t count)
{
    XVariant value;
    value.SetDateSpan(width, count);
    return value;
}

XVariant amount(double number)
{
    XVariant value;
    value.SetDouble(number, xvAmount);
    return value;
}

} // namespace

TEST_F(BoxFieldTexts, FunctionRangeTypeAndSchemaNamesComeFromTheStringTable)
{
    const CCodeCase functions[] = {
        {"alc", "Allocation"}, {"avg", "Average"},   {"cmp", "Non-zero Count"},
        {"cnt", "Count"},      {"day", "Day"},       {"eqs", "Equals"},
        {"fot", "Fraction of Total"},                {"len", "Len"},
        {"lwr", "Lower"},      {"map", "Map Field for"},                  {"max", "Maximum"},
        {"min", "Minimum"},    {"mon", "Month"},     {"ocr", "Occurrences"},
        {"prd", "Product"},    {"ref", "ReportsTo"}, {"slt", "Left"},
        {"slv", "Sub-levels"}, {"smd", "Mid"},       {"srt", "Right"},
        {"std", "Standard Deviation"},               {"sum", "Total"},
        {"trm", "Trim"},       {"ulv", "Level"},     {"upr", "Upper"},
        {"var", "Variance"},   {"yer", "Year"},      {"all", ""},
    };
    for (const CCodeCase &c : functions)
        EXPECT_EQ(CZTField::GetFormulaNameString(ThreeLetterCode(c.code)).toStdString(), c.text)
            << c.code;
    const CCodeCase ranges[] = {
        {"all", "Entire Chart"},     {"ame", "All Mgrs Exclusive"}, {"ami", "All Mgrs Inclusive"},
        {"bre", "Branch Excl. Mgr"}, {"brn", "Branch and Mgr"},     {"lvl", "Level"},
        {"mgr", "Current Mgr"},      {"sib", "Co-workers"},         {"slf", "Self"},
        {"sub", "Dir Subordinates"}, {"sui", "Dir Sub and Mgr"},    {"top", "Top of Chart"},
        {"sum", ""},
    };
    for (const CCodeCase &c : ranges)
        EXPECT_EQ(CZTField::GetFormulaRangeString(ThreeLetterCode(c.code)).toStdString(), c.text)
            << c.code;
    EXPECT_EQ(ThreeLetterCode("abc"), ('a' << 16) | ('b' << 8) | 'c') << "first letter highest";

    const struct
    {
        int type;
        const char *text;
    } types[] = {{0, ""},         {1, "Text"},    {2, "Name"}, {3, "Money"},
                 {4, "Number"},   {5, "Picture"}, {6, "Date"}, {7, ""}};
    for (const auto &c : types)
        EXPECT_EQ(CZTField::GetFieldTypeString(CZTField::EFieldType(c.type)).toStdString(), c.text)
            << c.type;
    const struct
    {
        std::int32_t schema;
        const char *text;
    } schemas[] = {{0x101, "Text"},    {0x20101, "Text"},   {0x201, "ZIP"},
                   {0x301, "ZIP4"},    {0x401, "Phone"},    {0x501, "SSN"},
                   {0x601, "Title"},   {0x702, "Name"},     {0x806, "Date"},
                   {0x904, "Number"},  {0xA03, "Money"},    {0x20B03, "Percentage"},
                   {0xC05, "Picture"}, {0x203, ""},         {0xB03, ""}};
    for (const auto &c : schemas)
        EXPECT_EQ(CZTField::GetFieldTypeString(CZTField::EFieldSchema(c.schema)).toStdString(),
                  c.text)
            << std::hex << c.schema;
}

TEST_F(BoxFieldTexts, FormulaTextsNameTheFunctionItsArgumentsAndItsRange)
{
    CFieldDef *grade = def(9);
    CFieldDef *surname = def(COrgFields::surnameField);
    CFieldDef *start = def(8);
    XVariant noDate, someDate;
    noDate.SetDate(0.0);
    someDate.SetDate(36000.0);
    const struct
    {
        std::int32_t schema;
        char function[4];
        char range[4];
        std::vector<CFormulaArg> arguments;
        const char *text;
    } cases[] = {
        {0x904, "sum", "sib", {argument(0, fieldValue(grade)), argument(3, amount(2))},
         "Total (Grade * 2) of Co-workers"},
        {0x904, "cnt", "all", {}, "Count  of Entire Chart"},
        {0x904, "map", "all", {argument(0, fieldValue(grade))}, "Map Field for (Grade)"},
        {0x101, "slt", "slf", {argument(0, fieldValue(surname)), argument(5, amount(3))},
         "Left (Surname: Start Position is 3) of Self"},
        {0x101, "smd", "slf",
         {argument(0, fieldValue(surname)), argument(5, amount(2)), argument(6, amount(4))},
         "Mid (Surname: Start Position is 2; Number of Characters is 4) of Self"},
        {0x101, "srt", "slf", {argument(0, fieldValue(surname)), argument(6, amount(5))},
         "Right (Surname: Start Position is 5) of Self"},
        // A date of 0 shows nothing after its operator; small counts show their number.
        {0x904, "day", "slf", {argument(0, fieldValue(start)), argument(2, noDate)},
         "Day (Start date - ) of Self"},
        {0x904, "day", "slf", {argument(0, fieldValue(start)), argument(1, smallCount(dsCount16, 7))},
         "Day (Start date + 7) of Self"},
        {0x904, "day", "slf", {argument(0, someDate), argument(1, smallCount(dsCount8, -3))},
         "Day (1998-07-24 + -3) of Self"},
        {0x904, "day", "slf", {argument(0, someDate), argument(1, smallCount(dsDaysFrom, 9))},
         "Day (1998-07-24 + ) of Self"},
    };
    for (const auto &c : cases) {
        CFieldDef *formula = newDef(c.schema, "Computed");
        ASSERT_NE(formula, nullptr);
        {
            XPropAuto<CFormula6Prop> record(CFormula6::mFunction);
            record.m_function = ThreeLetterCode(c.function);
            record.m_scope = ThreeLetterCode(c.range);
            record.m_arguments = c.arguments;
            CDoingScope step(org.project.Get());
            formula->SetProp(&record);
        }
        EXPECT_EQ(CZTField::GetFormulaString(formula).toStdString(), c.text) << c.function;
    }
    EXPECT_TRUE(CZTField::GetFormulaString(grade).isEmpty()) << "no formula";
    EXPECT_TRUE(CZTField::GetFormulaString(nullptr).isEmpty());
}

TEST_F(BoxFieldTexts, TheStatusTextNamesTheFieldItsTypeAndWhatItsFormulaComputes)
{
    XChField *surname = modelField(def(COrgFields::surnameField));
    ASSERT_NE(surname, nullptr);
    CZTField plain(box, nullptr, &info, surname);
    EXPECT_EQ(plain.GetStatusBarString().toStdString(), "Surname - Text");

    CFieldDef *formula = newDef(0x904, "Computed");
    ASSERT_NE(formula, nullptr);
    {
        XPropAuto<CFormula6Prop> record(CFormula6::mFunction);
        record.m_function = ThreeLetterCode("max");
        record.m_scope = ThreeLetterCode("sub");
        record.m_arguments = {argument(0, fieldValue(def(9)))};
        CDoingScope step(org.project.Get());
        formula->SetProp(&record);
    }
    ASSERT_EQ(formula->GetKind(), CZTField::formulaKind);
    XChField *computed = modelField(formula);
    ASSERT_NE(computed, nullptr);
    CZTField field(box, nullptr, &info, computed);
    EXPECT_TRUE(field.IsFormula());
    EXPECT_EQ(field.GetStatusBarString().toStdString(),
              "Computed is \"Maximum (Grade) of Dir Subordinates\"")
        << "a formula's schema carries the formula mark: no type name";
}

} // namespace kvx::test::BoxFieldTextsTest
