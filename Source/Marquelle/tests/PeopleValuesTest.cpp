// Field values written in the people section and read back: money at the limits of its range
// and amounts with cents come back exactly (read from their decimal text, never through a
// float), numbers past 1e15 are written as 1e16, blank amounts stay blank, Greek and Cyrillic
// values in fonts of those character sets come back whole, and a value its font's code page
// cannot hold is reported before the save.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/UnheldText.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Reader/PersonReader.h"
#include "Marquelle/Writer/PersonWriter.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace PeopleValuesTest {

using namespace ZTML::test;
using kvx::test::COrgFields;

/// The record boxes below `root`, depth first.
std::vector<kvx::CPosition *> boxesOf(kvx::CPosition *root)
{
    std::vector<kvx::CPosition *> out;
    std::vector<kvx::CPosition *> waiting{root};
    while (!waiting.empty()) {
        kvx::CPosition *box = waiting.back();
        waiting.pop_back();
        if (box != root && box->IsRecordBox())
            out.push_back(box);
        for (auto child = box->Children().rbegin(); child != box->Children().rend(); ++child)
            waiting.push_back(child->Get());
    }
    return out;
}

std::vector<kvx::CPosition *> shownBoxes(kvx::CProject &project)
{
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(&project);
    return subChart ? boxesOf(subChart->GetLayoutRoot()) : std::vector<kvx::CPosition *>();
}

kvx::CFieldDef *fieldOf(kvx::CProject &project, long id)
{
    kvx::XPtr<kvx::XIterator> each;
    project.GetFieldDefs(&each);
    kvx::XPtr<kvx::XObj> next;
    while (each && each->Next(next) && next) {
        kvx::CFieldDef *field = kvx::CFieldDef::Of(next.Get());
        if (field && field->GetId() == id)
            return field; // held by the project
    }
    return nullptr;
}

/// Sets the value of field `index` of `box` as an editor does, through its value object.
void setValue(Organisation &org, kvx::CPosition *box, int index, const kvx::XVariant &value)
{
    kvx::CFieldVal *held =
        kvx::box_field_value::ValueOf(box, org.generator->Fields().Fields()[std::size_t(index)]);
    ASSERT_NE(held, nullptr);
    org.project->ExecuteCommand(kvx::XCommand::ForVariant(
        static_cast<kvx::XObj *>(static_cast<kvx::XChFieldVal *>(held)), value));
}

/// The stored value of field `id` of the box at `index` of the read project's shown boxes.
kvx::XVariant readValue(ReadBack &back, std::size_t index, long id)
{
    const std::vector<kvx::CPosition *> boxes = shownBoxes(*back.project);
    kvx::XVariant scratch;
    if (index >= boxes.size())
        return scratch;
    const kvx::XVariant *stored =
        kvx::box_field_value::StoredValueOf(boxes[index], fieldOf(*back.project, id), scratch);
    return stored ? *stored : kvx::XVariant();
}

TEST(PeopleValues, MoneyAtItsLimitsAndAmountsWithCentsComeBackExactly)
{
    Organisation org(12, COrgGenerator::EShape::Flat);
    ASSERT_TRUE(org.built);
    const std::vector<kvx::CPosition *> boxes = shownBoxes(*org.project);
    ASSERT_GE(boxes.size(), 8u);
    struct Row
    {
        std::int64_t money;   ///< ten-thousandths
        const char *moneyText;
        double amount;
        const char *amountText;
    };
    // An amount such as 1234567.89 comes back as it was: read as a double from its decimal
    // text, not through single precision (which would give 1234567.875).
    const Row rows[] = {
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807", 1234567.89, "1234567.89"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808", -0.01, "-0.01"},
        {12345678900, "1234567.89", -5e15, "1e+16"},
        {1, "0.0001", 1e15, "1e+15"},
        {-12345, "-1.2345", 0.5, "0.5"},
        {0, "0", 0.0, "0"},
    };
    const long salary = org.generator->Fields().Fields()[COrgFields::salaryField]->GetId();
    const int numberField = 7; // the employee number, a number field
    const long number = org.generator->Fields().Fields()[numberField]->GetId();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        kvx::XVariant money;
        money.SetMoney(rows[i].money);
        setValue(org, boxes[i], COrgFields::salaryField, money);
        kvx::XVariant amount;
        amount.SetDouble(rows[i].amount, kvx::xvAmount);
        setValue(org, boxes[i], numberField, amount);
    }
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].moneyText);
        EXPECT_TRUE(bytes.contains(QByteArray("amount=\"") + rows[i].moneyText + "\""));
        EXPECT_TRUE(bytes.contains(QByteArray("amount=\"") + rows[i].amountText + "\""));
        const kvx::XVariant money = readValue(back, i, salary);
        ASSERT_EQ(money.GetKind(), kvx::xvMoney);
        EXPECT_EQ(money.GetMoney(), rows[i].money);
        const kvx::XVariant amount = readValue(back, i, number);
        ASSERT_EQ(amount.GetKind(), kvx::xvAmount);
        EXPECT_EQ(amount.GetDouble(), rows[i].amount < -1e15 ? 1e16 : rows[i].amount);
    }
}

TEST(PeopleValues, MoneyTextsReadExactlyAndPastTheRangeAsTheSmallestMoney)
{
    struct Row
    {
        const char *text;
        std::int64_t money;
    };
    const Row rows[] = {
        {"1234567.89", 12345678900},
        {"-0.00005", -1},           // the fifth digit rounds half away from zero
        {"0.00004", 0},
        {" +12", 120000},
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        {"922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
        {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
        {"1e16", 10000},            // no exponents: the number ends at the letter
        {"99999999999999999999", std::numeric_limits<std::int64_t>::min()},
        {"", 0},
        {"abc", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ZT4::CPrs::MoneyOf(QString::fromLatin1(row.text)), row.money);
    }
    EXPECT_EQ(ZT4::CPersonWriter::MoneyText(-1), QStringLiteral("-0.0001"));
    EXPECT_EQ(ZT4::CPersonWriter::NumberText(-1e15), QStringLiteral("-1e+15"));
}

/// Gives field `index` of `box` a look in a font of `charSet`, as the look's editor does.
void giveFont(Organisation &org, kvx::CPosition *box, int index, std::uint8_t charSet)
{
    const int id = int(org.generator->Fields().Fields()[std::size_t(index)]->GetId());
    {
        kvx::CDoingScope step(org.project.Get());
        org.project->CreateObject(box, kvx::ciFieldFmt, id, nullptr);
    }
    kvx::XPtr<kvx::XObj> held;
    ASSERT_TRUE(box->FindChild(kvx::ciFieldFmt, id, &held) && held);
    kvx::XPropAuto<kvx::CTextStyleProp> look(kvx::CTextStyle::mCharSet | kvx::CTextStyle::mFaceName);
    look.m_font.lfCharSet = charSet;
    look.SetFaceName(QStringLiteral("Arial"));
    org.project->ExecuteCommand(kvx::XCommand(held.Get(), &look));
}

TEST(PeopleValues, GreekAndCyrillicValuesInTheirFontsComeBackWhole)
{
    Organisation org(6, COrgGenerator::EShape::Flat);
    ASSERT_TRUE(org.built);
    const std::vector<kvx::CPosition *> boxes = shownBoxes(*org.project);
    ASSERT_GE(boxes.size(), 3u);
    struct Row
    {
        std::uint8_t charSet;
        const char *text;
    };
    const Row rows[] = {
        {161, "Οικονομικά και Ανάπτυξη"},
        {204, "Отдел продаж, Москва"},
        {0, "Ventes & Développement"},
    };
    const long department =
        org.generator->Fields().Fields()[COrgFields::departmentField]->GetId();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        giveFont(org, boxes[i], COrgFields::departmentField, rows[i].charSet);
        kvx::XVariant text;
        text.SetText(QString::fromUtf8(rows[i].text));
        setValue(org, boxes[i], COrgFields::departmentField, text);
    }
    EXPECT_TRUE(SaveErrorKinds(*org.project).empty());
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].text);
        const kvx::XVariant value = readValue(back, i, department);
        EXPECT_EQ(value.GetText(), QString::fromUtf8(rows[i].text));
    }
}

TEST(PeopleValues, AValueItsFontsCodePageCannotHoldIsReportedBeforeTheSave)
{
    Organisation org(4, COrgGenerator::EShape::Flat);
    ASSERT_TRUE(org.built);
    const std::vector<kvx::CPosition *> boxes = shownBoxes(*org.project);
    ASSERT_GE(boxes.size(), 2u);
    // Cyrillic in a Greek font: the Greek code page holds none of it.
    giveFont(org, boxes[1], COrgFields::departmentField, 161);
    kvx::XVariant text;
    text.SetText(QString::fromUtf8("Отдел"));
    setValue(org, boxes[1], COrgFields::departmentField, text);
    std::vector<kvx::XPtr<kvx::XObj>> errors;
    const std::vector<int> kinds = SaveErrorKinds(*org.project, &errors);
    ASSERT_EQ(kinds, std::vector<int>{ZTX::EUnheldText::kind});
    auto *unheld = dynamic_cast<ZTX::EUnheldText *>(errors.front().Get());
    ASSERT_NE(unheld, nullptr);
    ASSERT_EQ(unheld->Objects().size(), 1u);
    EXPECT_EQ(kvx::CPosition::Of(unheld->Objects().front().Get()), boxes[1]);
}

} // namespace PeopleValuesTest
