// The property list: one property a kind, handed out in kind order, a kind added twice
// narrowed to what both agree on, a kind stored twice replaced.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/PropList/StdPropList.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx {
namespace {

XPtr<CTextStyleProp> textProp(std::uint32_t color, std::uint8_t wrap)
{
    XPtr<CTextStyleProp> made(new CTextStyleProp);
    made->m_members = CTextStyle::mColor | CTextStyle::mWordWrap;
    made->m_color = color;
    made->m_wordWrap = wrap;
    return made;
}

XPtr<XProperty> ofKind(EXProperty id)
{
    XPtr<XProperty> made;
    XCreateProp(&made, id);
    return made;
}

std::vector<EXProperty> kindsOf(CStdPropList &list)
{
    std::vector<EXProperty> kinds;
    list.Reset();
    for (XPtr<XObj> item; list.Next(item);)
        kinds.push_back(item->AsProperty()->GetPropId());
    return kinds;
}

TEST(StdPropList, AddingAKindTwiceKeepsOnlyTheMembersBothAgreeOn)
{
    struct Row
    {
        std::uint32_t secondColor;
        std::uint8_t secondWrap;
        std::int32_t kept;
    } rows[] = {
        {0x0000ff, 1, CTextStyle::mWordWrap},                    // the colour differs
        {0x0000ff, 0, 0},                                        // both differ
        {0x00ff00, 1, CTextStyle::mColor | CTextStyle::mWordWrap}, // all agree
    };
    for (const Row &row : rows) {
        CStdPropList list;
        XPtr<CTextStyleProp> first = textProp(0x00ff00, 1);
        XPtr<CTextStyleProp> second = textProp(row.secondColor, row.secondWrap);
        EXPECT_TRUE(list.AddProperty(first.Get()));
        EXPECT_TRUE(list.AddProperty(second.Get()));
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Find(xpTextStyle), first.Get()) << "the first property stays";
        EXPECT_EQ(first->GetMembers(), row.kept);
        EXPECT_EQ(second->refCount(), 1) << "the second is not stored";
    }
}

TEST(StdPropList, StoringAKindTwiceKeepsTheSecondAndLetsTheFirstGo)
{
    CStdPropList list;
    XPtr<CTextStyleProp> first = textProp(1, 0);
    XPtr<CTextStyleProp> second = textProp(2, 0);
    list.StoreProperty(first.Get());
    EXPECT_EQ(first->refCount(), 2);
    list.StoreProperty(second.Get());
    EXPECT_EQ(list.Find(xpTextStyle), second.Get());
    EXPECT_EQ(first->refCount(), 1) << "the list gave its reference up";
    EXPECT_EQ(second->refCount(), 2);
    EXPECT_EQ(second->m_color, 2u);
}

TEST(StdPropList, EdgeCases)
{
    struct Row
    {
        const char *what;
        std::vector<EXProperty> added;
        EXProperty removed;
        bool removes;
        std::vector<EXProperty> left;
    } rows[] = {
        {"empty, nothing to remove", {}, xpTextStyle, false, {}},
        {"an absent kind", {xpAmountStyle, xpFieldDefStyle}, xpMoneyStyle, false,
         {xpFieldDefStyle, xpAmountStyle}},
        {"a present kind", {xpFormula6, xpMoneyStyle, xpFieldDefStyle}, xpMoneyStyle, true,
         {xpFieldDefStyle, xpFormula6}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CStdPropList list;
        for (const EXProperty id : row.added)
            list.AddProperty(ofKind(id).Get());
        EXPECT_EQ(list.RemoveProperty(row.removed), row.removes);
        EXPECT_EQ(kindsOf(list), row.left) << "ascending kinds";
        list.Reset();
        XPtr<XObj> item;
        for (std::size_t taken = 0; taken < row.left.size(); ++taken)
            EXPECT_TRUE(list.Next(item));
        EXPECT_FALSE(list.Next(item)) << "past the end";
        EXPECT_FALSE(item);
    }
    EXPECT_FALSE(CStdPropList().AddProperty(nullptr));
}

TEST(StdPropList, CompletingTakesTheMissingKindsAndFillsTheHeldOnes)
{
    CStdPropList list;
    XPtr<CTextStyleProp> held(new CTextStyleProp);
    held->m_members = CTextStyle::mColor;
    held->m_color = 7;
    list.StoreProperty(held.Get());
    CStdPropList other;
    XPtr<CTextStyleProp> full = textProp(9, 1);
    XPtr<XProperty> amount = ofKind(xpAmountStyle);
    other.StoreProperty(full.Get());
    other.StoreProperty(amount.Get());
    list.CompleteFrom(other);
    EXPECT_EQ(kindsOf(list), (std::vector<EXProperty>{xpTextStyle, xpAmountStyle}));
    EXPECT_EQ(list.Find(xpAmountStyle), amount.Get()) << "taken with a reference of its own";
    EXPECT_EQ(amount->refCount(), 3);
    EXPECT_EQ(held->m_color, 7u) << "a member the held one has stays";
    EXPECT_EQ(held->m_wordWrap, 1) << "the missing member is taken";
    EXPECT_EQ(held->GetMembers(), CTextStyle::mColor | CTextStyle::mWordWrap);
}

TEST(StdPropList, ACopyHoldsTheSamePropertiesAndTheListIsNeverCounted)
{
    CStdPropList list;
    list.SetFlags(5);
    XPtr<CTextStyleProp> text = textProp(1, 1);
    list.StoreProperty(text.Get());
    {
        CStdPropList copy(list);
        EXPECT_EQ(copy.Find(xpTextStyle), text.Get());
        EXPECT_EQ(copy.GetFlags(), 5);
        EXPECT_EQ(text->refCount(), 3);
        EXPECT_EQ(copy.AddRef(), 1u);
        EXPECT_EQ(copy.Release(), 1u);
        EXPECT_EQ(copy.Release(), 1u) << "a release never destroys the list";
    }
    EXPECT_EQ(text->refCount(), 2) << "the copy let its references go";
    list.Clear();
    EXPECT_EQ(text->refCount(), 1);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace kvx
