// The layout a box is drawn with: the source handed out when nothing applies, a private copy at
// the first change; fields hidden when zero, item conditions, the conditional formats of fields,
// pictures off and all-fields mode; the walk order the preparation and the sweeps share.

#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Clampings/ClampingWalk.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "Corvalin/LayoutPrep/LayoutItemRules.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Position/PositionFields.h"
#include "LayoutPrepBoard.h"
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxLayoutPrepTest {

using kvxutils::PrepareBoxLayout;

class BoxLayoutPrepFixture : public LayoutPrepBoard
{
protected:
    /// The boxes of the first chart whose kind is `kind`, walked from the chart's root.
    std::vector<CPosition *> BoxesOfKind(int kind) const
    {
        std::vector<CPosition *> found;
        std::vector<CPosition *> open{COrgGenerator::RootOf(generator->Charts().front())};
        while (!open.empty()) {
            CPosition *box = open.back();
            open.pop_back();
            if (box->GetKind() == kind)
                found.push_back(box);
            for (const XPtr<CPosition> &below : box->Children())
                open.push_back(below.Get());
        }
        return found;
    }
    /// The rule of the smart field `field` for a new criteria of `condition`, switched on.
    CClampingItem *FieldRule(CFieldDef *field, const QByteArray &condition)
    {
        CCriteria *criteria = Criteria(condition);
        XPtr<XChClamping> rules;
        if (!criteria || !field->GetSmartRule(&rules) || !rules)
            return nullptr;
        XPtr<CClampingItem> rule;
        auto *own = dynamic_cast<CClamping *>(rules.Get());
        if (!own || !own->GetItem(criteria->GetId(), &rule) || !rule)
            return nullptr;
        CDoingScope step(&Project());
        XVariant on;
        on.SetBool(true);
        rule->SetValue(on);
        return rule.Get();
    }
    /// Gives the rule's whole-item look the members of `values`.
    void GiveLook(CClampingItem *rule, XProperty &values)
    {
        XPtr<XChBoxDesign> design;
        ASSERT_TRUE(rule->GetBoxDesign(&design) && design);
        XPtr<CDesignList> list;
        auto *own = dynamic_cast<CBoxDesign *>(design.Get());
        ASSERT_TRUE(own && own->CDesignMap::FindList(CDesignList::defaultListId, &list) && list);
        XPtr<CDesignItem> entry;
        if (!list->FindItem(values.GetPropId(), &entry) || !entry)
            entry = list->EnsureItem(static_cast<EXProperty>(values.GetPropId()));
        ASSERT_TRUE(entry);
        CDoingScope step(&Project());
        const std::int32_t mask = values.GetMembers();
        entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
        entry->SetProp(&values);
    }
};

TEST_F(BoxLayoutPrepFixture, TheWalkGoesAboveThenBelowThenTheInnerColumnsTopToBottom)
{
    CFieldDef *fields[6];
    for (CFieldDef *&field : fields)
        field = field_test_support::NewFieldDef(Project(), 0x101);
    XPtr<CL6Root> root = NewRoot(1, 1, 2, 2);
    // Placed out of walk order, so that only the walk puts them in order.
    ASSERT_TRUE(Put(*root, 1, 1, fields[5]));
    ASSERT_TRUE(Put(*root, 0, 1, fields[4]));
    ASSERT_TRUE(Put(*root, 1, 0, fields[3]));
    ASSERT_TRUE(Put(*root, 0, 0, fields[2]));
    ASSERT_TRUE(Put(*root, 0, -1, fields[1]));
    ASSERT_TRUE(Put(*root, 0, -4, fields[0]));
    ASSERT_TRUE(Put(*root, 0, -4, nullptr));
    XPtr<kvxl6::ILSBoxLayout> stored = Stored(*root);
    ASSERT_TRUE(stored);
    const std::vector<CDataUnknown *> expected{fields[0], nullptr,   fields[1], fields[2],
                                               fields[3], fields[4], fields[5]};
    EXPECT_EQ(Shown(stored.Get()), expected);

    XPtr<CL6Root> empty = NewRoot(0, 0, 0, 0);
    EXPECT_TRUE(Shown(empty.Get()).empty());
    kvxutils::CLayoutItemWalker none(nullptr);
    EXPECT_TRUE(none.IsOver());
    EXPECT_EQ(none.Next(), nullptr);
}

TEST_F(BoxLayoutPrepFixture, AFieldIsHiddenAsZeroOnlyWhenItsDefinitionAsksAndItsValueIsNearZero)
{
    CFieldDef *money = BoxField(0xA03, true);
    CFieldDef *text = BoxField(0x101, true);
    CFieldDef *plainMoney = BoxField(0xA03, false);
    CFieldDef *amount = BoxField(0x904, true);
    CFieldDef *percentage = BoxField(0x20B03, true);
    ASSERT_TRUE(money && text && plainMoney && amount && percentage);
    XVariant moneyZero;
    moneyZero.SetMoney(0);
    XVariant moneyCent;
    moneyCent.SetMoney(1);
    XVariant zeroText;
    zeroText.SetText(u"0");
    struct Row
    {
        const char *what;
        CFieldDef *field;
        bool give;
        XVariant value;
        bool hidden;
    };
    const Row rows[] = {
        {"money, no value", money, false, {}, true},
        {"money 0", money, true, moneyZero, true},
        {"money 0.0001", money, true, moneyCent, false},
        {"an amount, no value", amount, false, {}, true},
        {"an amount of 0.0000005", amount, true, Amount(0.0000005), true},
        {"an amount of 0.0000011", amount, true, Amount(0.0000011), false},
        {"an amount of exactly -1e-6", amount, true, Amount(-1e-6), true},
        {"a percentage of 0", percentage, true, Amount(0), true},
        {"text never hides as zero", text, true, zeroText, false},
        {"money without the option", plainMoney, true, Amount(0), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.give)
            SetValue(child, row.field, row.value);
        EXPECT_EQ(kvxutils::TestFieldToZero(child, row.field), row.hidden);
        XPtr<XObj> format;
        ASSERT_TRUE(child->FindField(static_cast<int>(row.field->CDataTNamed::GetId()), &format));
        auto *field = dynamic_cast<XChField *>(format.Get());
        ASSERT_TRUE(field);
        EXPECT_EQ(kvxutils::TestFieldToZero(field), row.hidden);
    }
    EXPECT_FALSE(kvxutils::TestFieldToZero(nullptr));
    EXPECT_FALSE(kvxutils::TestFieldToZero(child, nullptr));
    // A field whose values come from the person never hides as zero.
    CFieldDef *personMoney = field_test_support::NewFieldDef(Project(), 0xA03);
    EXPECT_FALSE(kvxutils::TestFieldToZero(child, personMoney));
}

TEST_F(BoxLayoutPrepFixture, NothingToChangeHandsOutTheSourceWithOneMoreReference)
{
    CFieldDef *money = BoxField(0xA03, true);
    CFieldDef *name = field_test_support::NewFieldDef(Project(), 0x101);
    XPtr<CL6Root> root = NewRoot(0, 0, 2, 1);
    ASSERT_TRUE(Put(*root, 0, 0, name));
    ASSERT_TRUE(Put(*root, 1, 0, money));
    XPtr<kvxl6::ILSBoxLayout> stored = Stored(*root);
    XVariant some;
    some.SetMoney(125000);
    SetValue(child, money, some);

    const unsigned long before = References(stored.Get());
    XPtr<kvxl6::ILSBoxLayout> prepared;
    ASSERT_TRUE(PrepareBoxLayout(&prepared, stored.Get(), child));
    EXPECT_EQ(prepared.Get(), stored.Get());
    EXPECT_EQ(References(stored.Get()), before + 1);
    // A null out-parameter is accepted and leaves no reference behind.
    EXPECT_TRUE(PrepareBoxLayout(nullptr, stored.Get(), child));
    EXPECT_EQ(References(stored.Get()), before + 1);
}

TEST_F(BoxLayoutPrepFixture, AZeroFieldLeavesAPrivateCopyAndTheSourceAsItWas)
{
    CFieldDef *money = BoxField(0xA03, true);
    CFieldDef *name = field_test_support::NewFieldDef(Project(), 0x101);
    XPtr<CL6Root> root = NewRoot(0, 0, 2, 1);
    ASSERT_TRUE(Put(*root, 0, 0, name));
    ASSERT_TRUE(Put(*root, 1, 0, money));
    XPtr<kvxl6::ILSBoxLayout> stored = Stored(*root);

    XPtr<kvxl6::ILSBoxLayout> prepared;
    ASSERT_TRUE(PrepareBoxLayout(&prepared, stored.Get(), child));
    ASSERT_TRUE(prepared);
    EXPECT_NE(prepared.Get(), stored.Get());
    EXPECT_EQ(Shown(prepared.Get()), std::vector<CDataUnknown *>{name});
    EXPECT_EQ(Shown(stored.Get()), (std::vector<CDataUnknown *>{name, money}));

    XVariant cent;
    cent.SetMoney(1);
    SetValue(child, money, cent);
    XPtr<kvxl6::ILSBoxLayout> shown;
    ASSERT_TRUE(PrepareBoxLayout(&shown, stored.Get(), child));
    EXPECT_EQ(shown.Get(), stored.Get());
}

TEST_F(BoxLayoutPrepFixture, BoxesOfTheStructuralKindsGetTheSourceEvenWithZeroFields)
{
    CFieldDef *money = BoxField(0xA03, true);
    XPtr<CL6Root> root = NewRoot(0, 0, 1, 1);
    ASSERT_TRUE(Put(*root, 0, 0, money));
    XPtr<kvxl6::ILSBoxLayout> stored = Stored(*root);
    // The chart's root (kind 5) and the assistant groups (kind 6) are what the generated
    // organisation holds of the kinds that draw no fields.
    for (int kind : {5, 6}) {
        SCOPED_TRACE(kind);
        std::vector<CPosition *> boxes = BoxesOfKind(kind);
        ASSERT_FALSE(boxes.empty());
        XPtr<kvxl6::ILSBoxLayout> prepared;
        ASSERT_TRUE(PrepareBoxLayout(&prepared, stored.Get(), boxes.front()));
        EXPECT_EQ(prepared.Get(), stored.Get());
    }
    // A record box with the same empty field loses it.
    XPtr<kvxl6::ILSBoxLayout> prepared;
    ASSERT_TRUE(PrepareBoxLayout(&prepared, stored.Get(), child));
    EXPECT_NE(prepared.Get(), stored.Get());
}

TEST_F(BoxLayoutPrepFixture, InvalidArgumentsGiveFalseAndAClearedSlot)
{
    XPtr<CL6Root> root = NewRoot(0, 0, 1, 1);
    XPtr<kvxl6::ILSBoxLayout> stored = Stored(*root);
    XPtr<kvxl6::ILSBoxLayout> slot = stored;
    EXPECT_FALSE(PrepareBoxLayout(&slot, nullptr, child));
    EXPECT_FALSE(slot);
    EXPECT_FALSE(PrepareBoxLayout(&slot, stored.Get(), nullptr));
    EXPECT_FALSE(slot);
    // A layout of another project.
    XPtr<CProject> other = AttachedProject();
    XPtr<CDataUnknown> foreign;
    ASSERT_TRUE(CDataHolder::CreateByClass(other.Get(), ciBoxLayout6, 1, &foreign));
    EXPECT_FALSE(PrepareBoxLayout(&slot, dynamic_cast<kvxl6::ILSBoxLayout *>(foreign.Get()), child));
    EXPECT_FALSE(slot);
    foreign.Release();
    other->ClearHistory(true, true);
    other->Detach();
}

TEST_F(BoxLayoutPrepFixture, ItemsBeforeTheFirstHiddenOneAreMetAgainInTheCopyAndHiddenOnesGoAfter)
{
    CFieldDef *fields[7];
    for (CFieldDef *&field : fields)
        field = field_test_support::NewFieldDef(Project(), 0x101);
    CCriteria *atTop = Criteria(RecordLevelIs(1));
    XPtr<CL6Root> root = NewRoot(0, 0, 7, 1);
    std::vector<kvxl6::ILSItem *> items;
    for (int row = 0; row < 7; ++row)
        items.push_back(Put(*root, row, 0, fields[row]));
    // The fifth and the seventh item of the walk are shown except on the top box.
    HideWhen(items[4], atTop);
    HideWhen(items[6], atTop);
    XPtr<kvxl6::ILSBoxLayout> stored = Stored(*root);

    XPtr<kvxl6::ILSBoxLayout> onChild;
    ASSERT_TRUE(PrepareBoxLayout(&onChild, stored.Get(), child));
    EXPECT_EQ(onChild.Get(), stored.Get()) << "the conditions do not hold: nothing changes";

    XPtr<kvxl6::ILSBoxLayout> onTop;
    ASSERT_TRUE(PrepareBoxLayout(&onTop, stored.Get(), top));
    ASSERT_NE(onTop.Get(), stored.Get());
    const std::vector<CDataUnknown *> expected{fields[0], fields[1], fields[2], fields[3],
                                               fields[5]};
    EXPECT_EQ(Shown(onTop.Get()), expected);
    EXPECT_EQ(Shown(stored.Get()).size(), 7u);
}

TEST_F(BoxLayoutPrepFixture, AConditionalFormatOfAFieldStylesOrHidesItsItemOnTheBoxesItHoldsFor)
{
    CFieldDef *smart = field_test_support::NewFieldDef(Project(), 0x101 | CFieldDef::smartSchemaBit);
    CFieldDef *other = field_test_support::NewFieldDef(Project(), 0x101);
    ASSERT_TRUE(smart && other);
    CClampingItem *rule = FieldRule(smart, RecordLevelIs(1));
    ASSERT_TRUE(rule);
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    fill.m_background.m_type = bkSimple;
    fill.m_background.m_color = 0x00336699;
    GiveLook(rule, fill);
    XPtr<CL6Root> root = NewRoot(0, 0, 2, 1);
    ASSERT_TRUE(Put(*root, 0, 0, other));
    ASSERT_TRUE(Put(*root, 1, 0, smart));
    XPtr<kvxl6::ILSBoxLayout> stored = Stored(*root);

    XPtr<kvxl6::ILSBoxLayout> onChild;
    ASSERT_TRUE(PrepareBoxLayout(&onChild, stored.Get(), child));
    EXPECT_EQ(onChild.Get(), stored.Get());

    XPtr<kvxl6::ILSBoxLayout> onTop;
    ASSERT_TRUE(PrepareBoxLayout(&onTop, stored.Get(), top));
    ASSERT_NE(onTop.Get(), stored.Get());
    XPtr<kvxl6::ILSItem> styled;
    ASSERT_TRUE(onTop->GetItemByKey(static_cast<int>(smart->CDataTNamed::GetId()), &styled));
    XPropAuto<CBoxStyleProp> given(CBoxStyle::mBackground);
    ASSERT_TRUE(styled->GetFill(given));
    EXPECT_EQ(given.m_background.m_color, 0x00336699u);
    XPtr<kvxl6::ILSItem> source;
    ASSERT_TRUE(stored->GetItemByKey(static_cast<int>(smart->CDataTNamed::GetId()), &source));
    XPropAuto<CBoxStyleProp> kept(CBoxStyle::mBackground);
    source->GetFill(kept);
    EXPECT_NE(kept.m_background.m_color, 0x00336699u) << "the source keeps its look";

    // The same rule showing the value as "Hide" takes the item out.
    XPropAuto<CFieldValStyleProp> hide(CFieldValStyle::mMode);
    hide.m_mode = 3;
    GiveLook(rule, hide);
    XPtr<kvxl6::ILSBoxLayout> hidden;
    ASSERT_TRUE(PrepareBoxLayout(&hidden, stored.Get(), top));
    EXPECT_EQ(Shown(hidden.Get()), std::vector<CDataUnknown *>{other});
}

TEST_F(BoxLayoutPrepFixture, EveryItemOfTheCopyTakesItsOwnConditionsWhereverTheFirstChangeIs)
{
    // The walk of the source stops at its first change and goes on in the copy: the items
    // before it, the item itself and the ones after must each get what holds for them alone.
    enum EItem { plain, hidden, styled };
    struct Row
    {
        std::vector<EItem> items;
        const char *why;
    };
    const Row rows[] = {
        {{styled, plain, plain, hidden, plain}, "the first item is styled"},
        {{plain, plain, plain, plain, styled}, "the last item is styled"},
        {{plain, hidden, styled, plain, hidden}, "hidden before the styled one"},
        {{hidden, styled, plain, styled, plain}, "the first item is hidden"},
        {{plain, plain, styled, hidden, styled}, "two styled around a hidden one"},
    };
    CCriteria *atTop = Criteria(RecordLevelIs(1));
    ASSERT_TRUE(atTop);
    constexpr std::uint32_t given = 0x00336699;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const int count = static_cast<int>(row.items.size());
        XPtr<CL6Root> root = NewRoot(0, 0, count, 1);
        std::vector<CFieldDef *> fields;
        for (int at = 0; at < count; ++at) {
            const bool smart = row.items[static_cast<std::size_t>(at)] == styled;
            CFieldDef *field = field_test_support::NewFieldDef(
                Project(), smart ? 0x101 | CFieldDef::smartSchemaBit : 0x101);
            ASSERT_TRUE(field);
            if (smart) {
                CClampingItem *rule = FieldRule(field, RecordLevelIs(1));
                ASSERT_TRUE(rule);
                XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
                fill.m_background.m_type = bkSimple;
                fill.m_background.m_color = given;
                GiveLook(rule, fill);
            }
            kvxl6::ILSItem *item = Put(*root, at, 0, field);
            ASSERT_TRUE(item);
            if (row.items[static_cast<std::size_t>(at)] == hidden)
                HideWhen(item, atTop);
            fields.push_back(field);
        }
        XPtr<kvxl6::ILSBoxLayout> stored = Stored(*root);
        XPtr<kvxl6::ILSBoxLayout> onTop;
        ASSERT_TRUE(PrepareBoxLayout(&onTop, stored.Get(), top));
        ASSERT_NE(onTop.Get(), stored.Get());
        std::vector<CDataUnknown *> shown;
        for (int at = 0; at < count; ++at) {
            const EItem kind = row.items[static_cast<std::size_t>(at)];
            if (kind != hidden)
                shown.push_back(fields[static_cast<std::size_t>(at)]);
            XPtr<kvxl6::ILSItem> item;
            const bool present = onTop->GetItemByKey(
                static_cast<int>(fields[static_cast<std::size_t>(at)]->CDataTNamed::GetId()),
                &item);
            if (kind == hidden || !present || !item)
                continue;
            XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
            item->GetFill(fill);
            EXPECT_EQ(fill.m_background.m_color == given, kind == styled) << "item " << at;
        }
        EXPECT_EQ(Shown(onTop.Get()), shown);
        EXPECT_EQ(Shown(stored.Get()).size(), row.items.size()) << "the source keeps every item";
    }
}

TEST_F(BoxLayoutPrepFixture, PicturesOffTakesOutPictureFieldsAndAllFieldsModeShowsEveryField)
{
    CFieldDef *photo = field_test_support::NewFieldDef(Project(), 0xC05);
    CFieldDef *money = BoxField(0xA03, true);
    XPtr<CL6Root> root = NewRoot(0, 0, 2, 1);
    ASSERT_TRUE(Put(*root, 0, 0, photo));
    ASSERT_TRUE(Put(*root, 1, 0, money));
    XPtr<kvxl6::ILSBoxLayout> stored = Stored(*root);
    {
        CDoingScope step(&Project());
        const std::uint32_t flags = child->Flags() | CPosition::pfWithoutType5;
        child->SetFieldValue(CPositionFields::tagFlags, &flags, 0);
    }
    ASSERT_TRUE(kvxutils::IsPictureOff(child));
    XPtr<kvxl6::ILSBoxLayout> noPictures;
    ASSERT_TRUE(PrepareBoxLayout(&noPictures, stored.Get(), child));
    ASSERT_NE(noPictures.Get(), stored.Get());
    EXPECT_EQ(Shown(noPictures.Get()), std::vector<CDataUnknown *>{money})
        << "the zero field stays: the picture copy is handed out as it is";

    SetAllFieldsMode(true);
    ASSERT_TRUE(kvxutils::IsAllFieldsMode(&Project()));
    XPtr<kvxl6::ILSBoxLayout> all;
    ASSERT_TRUE(PrepareBoxLayout(&all, stored.Get(), top));
    ASSERT_NE(all.Get(), stored.Get());
    std::vector<CDataUnknown *> shown = Shown(all.Get());
    for (CFieldDef *field : generator->Fields().Fields())
        EXPECT_NE(std::find(shown.begin(), shown.end(), field), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), money), shown.end()) << "never hidden";
}

TEST_F(BoxLayoutPrepFixture, TheCriteriaTheLayoutsShowItemsUnderAreListedOnce)
{
    CFieldDef *fields[3];
    for (CFieldDef *&field : fields)
        field = field_test_support::NewFieldDef(Project(), 0x101);
    CCriteria *used = Criteria(RecordLevelIs(1));
    CCriteria *unused = Criteria(RecordLevelIs(2));
    XPtr<CL6Root> first = NewRoot(1, 0, 1, 1);
    HideWhen(Put(*first, 0, 0, fields[0]), used);
    HideWhen(Put(*first, 0, -4, fields[1]), used);
    XPtr<CL6Root> second = NewRoot(0, 0, 1, 1);
    HideWhen(Put(*second, 0, 0, fields[2]), used);
    XPtr<kvxl6::ILSBoxLayout> one = Stored(*first);
    XPtr<kvxl6::ILSBoxLayout> two = Stored(*second);

    std::list<XChCriteria *> listed;
    EXPECT_TRUE(kvxUtils::Clamp::GetBoxLayoutCriterias(&Project(), listed));
    EXPECT_EQ(listed, std::list<XChCriteria *>{used});
    EXPECT_FALSE(kvxUtils::Clamp::GetBoxLayoutCriterias(&Project(), listed)) << "nothing new";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), unused), 0);
    std::list<XChCriteria *> none;
    EXPECT_FALSE(kvxUtils::Clamp::GetBoxLayoutCriterias(nullptr, none));
    EXPECT_TRUE(none.empty());
}

} // namespace kvx::test::BoxLayoutPrepTest
