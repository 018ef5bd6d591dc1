// The property templates the field dialogs create and compare, as the engine instantiates
// them: the amount and money number formats (ids, full member masks, member widths and order,
// Intersect, CopyFrom, CompleteFrom, IsEqual, Duplicate), the automatic holders of those and of
// the formula, the version-6 position style, and the list of reports that is an iterator.

#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Widgora/Model/XAnyObjList.h"
#include "FieldDefsProject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace kvx::test::PropTemplatesTest {

using Amount = XPropAuto<CAmountStyleProp>;
using Money = XPropAuto<CMoneyStyleProp>;

/// A money format of every member, its values chosen by `seed`.
void fillMoney(CMoneyStyle &style, std::int16_t seed)
{
    style.m_members = CMoneyStyle::AllMembers;
    style.m_grouping = 3;
    style.m_thousandsSeparator = {u',', 0, 0, 0};
    style.m_decimals = std::int16_t(2 + seed);
    style.m_decimalSeparator = {u'.', 0, 0, 0};
    style.m_trailingZeros = 1;
    style.m_negativeFormat = 5;
    style.m_positiveFormat = 2;
    style.m_currencySymbol = {u'E', u'U', u'R', 0, 0, 0, 0};
    style.m_leadingDigits = 1;
}

void fillAmount(CAmountStyle &style, std::int16_t seed)
{
    style.m_members = CAmountStyle::AllMembers;
    style.m_grouping = 3;
    style.m_thousandsSeparator = {u' ', 0, 0, 0};
    style.m_decimals = std::int16_t(1 + seed);
    style.m_decimalSeparator = {u',', 0, 0, 0};
    style.m_trailingZeros = 2;
    style.m_negativeFormat = 1;
    style.m_leadingDigits = std::int16_t(-1 + seed);
}

TEST(PropTemplates, IdsMasksAndMemberWidths)
{
    Amount amount(0xFFFF);
    Money money(0xFFFF);
    XPropAuto<CFormula6Prop> formula(0xFFFF);
    XPropAuto<CL6PosStyleProp> position(0xFFFF);
    const struct
    {
        const char *what;
        XProperty &property;
        int id;
        std::int32_t members;
        int all;
    } rows[] = {
        {"amount", amount, 12, 0x7F, 127},
        {"money", money, 13, 0x1FF, 511},
        {"formula", formula, 53, 0x3FF, 0x3FF},
        {"position style", position, 51, 0x3, 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(int(row.property.GetPropId()), row.id);
        EXPECT_EQ(row.property.GetMembers(), row.members) << "the holder's mask, limited";
        EXPECT_EQ(row.property.GetApplicableMembers(), row.all) << "the member word: all";
        XPtr<XProperty> made;
        ASSERT_TRUE(XCreateProp(&made, EXProperty(row.id)));
        EXPECT_EQ(made->GetMembers(), 0) << "a property made anew holds no member";
    }
    EXPECT_EQ(static_cast<CStyle &>(amount).GetAllMembers(), 127);
    EXPECT_EQ(static_cast<CStyle &>(money).GetAllMembers(), 511);
    EXPECT_EQ(static_cast<CStyle &>(position).GetAllMembers(), 3);
    EXPECT_FALSE(position.m_boxLayout) << "both references empty";
    EXPECT_FALSE(position.m_secondBoxLayout);

    // Member widths: 16-bit numbers, separators of four wide characters, the symbol of seven.
    static_assert(std::is_same_v<decltype(CMoneyStyle::m_grouping), std::int16_t>);
    static_assert(sizeof(CMoneyStyle::m_thousandsSeparator) == 8);
    static_assert(sizeof(CMoneyStyle::m_currencySymbol) == 14);
    static_assert(sizeof(CAmountStyle::m_decimalSeparator) == 8);
    static_assert(std::is_same_v<decltype(CAmountStyle::m_leadingDigits), std::int16_t>);
    // Declaration order: the leading digits (bit 4) last.
    const auto at = [&money](const void *member) {
        return static_cast<const char *>(member) - reinterpret_cast<const char *>(&money);
    };
    EXPECT_LT(at(&money.m_grouping), at(&money.m_thousandsSeparator));
    EXPECT_LT(at(&money.m_decimalSeparator), at(&money.m_trailingZeros));
    EXPECT_LT(at(&money.m_positiveFormat), at(&money.m_currencySymbol));
    EXPECT_LT(at(&money.m_currencySymbol), at(&money.m_leadingDigits));
    const auto amountAt = [&amount](const void *member) {
        return static_cast<const char *>(member) - reinterpret_cast<const char *>(&amount);
    };
    EXPECT_LT(amountAt(&amount.m_negativeFormat), amountAt(&amount.m_leadingDigits));
}

TEST(PropTemplates, IntersectCopyCompleteAndEqualOnMoney)
{
    Money base, other;
    fillMoney(base, 0);
    fillMoney(other, 0);
    other.m_currencySymbol = {u'U', u'S', u'D', 0, 0, 0, 1}; // differs past the terminating 0
    ASSERT_TRUE(base.Intersect(other));
    EXPECT_EQ(base.GetMembers(), CMoneyStyle::AllMembers & ~CMoneyStyle::mCurrencySymbol)
        << "only the seven-character text differs: bit 8 dropped, every other kept";
    EXPECT_EQ(base.GetApplicableMembers(), 0x1FF);

    // Intersect keeps what both hold with equal values, and only that.
    Money partial(CMoneyStyle::mDecimals | CMoneyStyle::mGrouping);
    partial.m_decimals = 2;
    partial.m_grouping = 4;
    Money full;
    fillMoney(full, 0);
    ASSERT_TRUE(partial.Intersect(full));
    EXPECT_EQ(partial.GetMembers(), CMoneyStyle::mDecimals);

    // CopyFrom takes the whole style; another style's property is refused.
    Money copy;
    ASSERT_TRUE(copy.CopyFrom(other));
    EXPECT_TRUE(copy.IsEqual(other));
    EXPECT_EQ(copy.m_currencySymbol, other.m_currencySymbol);
    Amount amount;
    EXPECT_FALSE(copy.CopyFrom(amount));
    EXPECT_FALSE(copy.Intersect(amount));
    EXPECT_FALSE(copy.CompleteFrom(amount, 0));
    EXPECT_FALSE(copy.IsEqual(amount));

    // IsEqual: the same values but other flags are not equal.
    Money fewer;
    fillMoney(fewer, 0);
    fewer.m_members &= ~CMoneyStyle::mPositiveFormat;
    Money all;
    fillMoney(all, 0);
    EXPECT_FALSE(fewer.IsEqual(all));
    EXPECT_FALSE(all.IsEqual(fewer));
    EXPECT_TRUE(all.IsEqual(all));

    // CompleteFrom with a mask: the members named come over, held by the other or not.
    Money masked;
    Money source;
    fillMoney(source, 3);
    source.m_members = CMoneyStyle::mGrouping;
    ASSERT_TRUE(masked.CompleteFrom(source, CMoneyStyle::mDecimals | CMoneyStyle::mGrouping));
    EXPECT_EQ(masked.GetMembers(), CMoneyStyle::mDecimals | CMoneyStyle::mGrouping);
    EXPECT_EQ(masked.m_decimals, 5);
    EXPECT_EQ(source.GetMembers(), CMoneyStyle::mGrouping) << "the other's flags as they were";

    // Duplicate makes a property of the same id through the engine and copies into it.
    XProperty *made = nullptr;
    ASSERT_TRUE(all.Duplicate(&made));
    XPtr<XProperty> held;
    held.Attach(made);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetPropId(), xpMoneyStyle);
    EXPECT_TRUE(held->IsEqual(all));
}

TEST(PropTemplates, CompleteFromWithMaskZeroOnAmounts)
{
    Amount source;
    fillAmount(source, 2);
    const struct
    {
        const char *what;
        std::int32_t held;
        std::int16_t decimals; ///< of the style before
        std::int16_t expected; ///< its decimals after
    } rows[] = {
        {"an empty style takes the whole style", 0, 9, 3},
        {"a style holding bit 0 keeps it and takes the rest", CAmountStyle::mGrouping, 9, 3},
        {"a style holding the decimals keeps them", CAmountStyle::mDecimals, 9, 9},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Amount style(row.held);
        style.m_grouping = 7;
        style.m_decimals = row.decimals;
        ASSERT_TRUE(style.CompleteFrom(source, 0));
        EXPECT_EQ(style.GetMembers(), CAmountStyle::AllMembers);
        EXPECT_EQ(style.m_decimals, row.expected);
        EXPECT_EQ(style.m_grouping, row.held & CAmountStyle::mGrouping ? 7 : 3)
            << "bit 0 as it was when held";
        EXPECT_EQ(style.m_decimalSeparator, source.m_decimalSeparator);
    }
}

class ReportList : public FieldDefsProject
{
};

TEST_F(ReportList, NextResetAndCountOverTheProjectsReports)
{
    std::vector<XPtr<XChReport>> reports(3);
    for (XPtr<XChReport> &report : reports)
        ASSERT_GE(project->NewReport(&report), 0);
    CXAnyObjList<XChReport> list;
    XIterator *walk = static_cast<XObj &>(list).AsIterator();
    ASSERT_EQ(walk, static_cast<XIterator *>(&list));
    XPtr<XObj> next;
    EXPECT_FALSE(walk->Reset()) << "an empty list";
    EXPECT_FALSE(walk->Next(next));
    for (const XPtr<XChReport> &report : reports)
        list.AddTail(report.Get());
    EXPECT_EQ(walk->Count(), 3);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(walk->Reset());
        for (const XPtr<XChReport> &report : reports) {
            ASSERT_TRUE(walk->Next(next));
            EXPECT_EQ(next.Get(), static_cast<XObj *>(report.Get()));
        }
        EXPECT_FALSE(walk->Next(next)) << "false right after the last entry";
        EXPECT_FALSE(next);
        EXPECT_FALSE(walk->Next(next));
    }
    // Not counted: a reference taken and dropped leaves the list as it is.
    EXPECT_EQ(list.AddRef(), static_cast<unsigned long>(-1));
    EXPECT_EQ(list.Release(), static_cast<unsigned long>(-1));
    EXPECT_EQ(list.GetCount(), 3u);
}

TEST_F(ReportList, ATextCommandNamesAReportAndTypedPointersCastOrHoldNothing)
{
    XPtr<XChReport> report;
    ASSERT_GE(project->NewReport(&report), 0);
    XObj *object = report.Get();
    const XCommand command = XCommand::ForText(object, QStringLiteral("Headcount by site"));
    EXPECT_EQ(command.m_kind, 5);
    EXPECT_EQ(command.m_value.GetText(), QStringLiteral("Headcount by site"));
    EXPECT_EQ(command.m_target.Get(), object) << "the target held";
    ASSERT_EQ(project->ExecuteCommand(command), 0);
    XVariant name;
    object->AsDataUnknown()->GetValue(name);
    EXPECT_EQ(name.GetText(), QStringLiteral("Headcount by site"));

    // Typed pointers: the report casts to a report, a field definition does not.
    CFieldDef *field = MakeField(QStringLiteral("Site"), 0x101);
    ASSERT_TRUE(field);
    EXPECT_TRUE(XPtr<XChReport>(object));
    EXPECT_FALSE(XPtr<XChReport>(static_cast<XObj *>(static_cast<XChFieldDef *>(field))));
    EXPECT_FALSE(XPtr<XChReport>()) << "the null pointer holds nothing";
}

} // namespace kvx::test::PropTemplatesTest
