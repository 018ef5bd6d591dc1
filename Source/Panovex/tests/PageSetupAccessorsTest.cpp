// The accessors of the value types the page setup uses: the number edit's unit, filters and
// text, the whole-number edit's range and message, the unit's unknown state and the paper
// size's user size, count and copies.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Utilities/PageSize.h"
#include "Panovex/Utilities/Unit.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Panovex/ValueEntry/DigitalEdit.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kvx::test::PageSetupAccessorsTest {

TEST(PageSetupAccessors, TheNumberEditKeepsItsUnitFiltersAndSeparator)
{
    CDblEd edit(",", 1);
    EXPECT_EQ(edit.getUnit().GetType(), CUnit::Inch);
    edit.SetUnit(CUnit(CUnit::Centimetre));
    EXPECT_EQ(edit.getUnit().GetType(), CUnit::Centimetre);
    edit.getUnit() = CUnit(CUnit::Point);
    EXPECT_EQ(edit.getUnit().GetType(), CUnit::Point);

    edit.SetText("1.5.2");
    EXPECT_EQ(edit.text(), "1,5,2");

    // Letters are refused, until the simple-edit flag lets every character through.
    CDblEd::Beeper former = CDblEd::SetBeeper([] {});
    edit.setText({});
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(edit.text(), "");
    edit.setUseSimpleEdit(true);
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(edit.text(), "ab");
    // A "." passes with the date-format flag, though the separator is ",".
    edit.setUseSimpleEdit(false);
    edit.setText({});
    QTest::keyClicks(&edit, "1.");
    EXPECT_EQ(edit.text(), "1");
    edit.setUseDateFormat(true);
    QTest::keyClicks(&edit, ".");
    EXPECT_EQ(edit.text(), "1.");
    CDblEd::SetBeeper(former);
}

TEST(PageSetupAccessors, TheWholeNumberEditKeepsItsRangeAndMessage)
{
    zt::test::RecordingPrompter prompter;
    CDigitalEdit edit;
    EXPECT_EQ(edit.StoredValue(), 1);
    EXPECT_EQ(edit.Minimum(), 1);
    EXPECT_EQ(edit.Maximum(), 100);
    edit.SetMinMax(5, 9);
    EXPECT_EQ(edit.Minimum(), 5);
    EXPECT_EQ(edit.Maximum(), 9);
    edit.setText("12");
    EXPECT_FALSE(edit.Verify(true));
    edit.SetOutOfRangeErrorFormat("from %d to %d only");
    EXPECT_FALSE(edit.Verify(true));
    edit.setText({});
    EXPECT_FALSE(edit.Verify(true));
    edit.SetOutOfRangeErrorFormat({});
    EXPECT_FALSE(edit.Verify(true));
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0].text,
              "The number must be between 5 and 9. Try again by entering a number in this range.");
    EXPECT_EQ(prompts[1].text, "from 5 to 9 only");
    EXPECT_EQ(prompts[2].text, "from 5 to 9 only");
    EXPECT_EQ(prompts[3].text, prompts[0].text);
}

TEST(PageSetupAccessors, AUnitIsUnknownOnlyForATypeOutsideTheFive)
{
    EXPECT_EQ(CUnit().GetType(), CUnit::Inch);
    EXPECT_FALSE(CUnit().IsUnknown());
    struct Case
    {
        int type;
        bool unknown;
    };
    const Case cases[] = {{0, false}, {1, false}, {4, false}, {5, true}, {-1, true}, {-7, true}};
    for (const Case c : cases)
        EXPECT_EQ(CUnit(c.type).IsUnknown(), c.unknown) << c.type;
}

TEST(PageSetupAccessors, APaperSizeCopiesItsTypeAndUserSize)
{
    EXPECT_EQ(CPageSize::CountSizes(), 8);
    const CPageSize none;
    EXPECT_EQ(none.GetType(), CPageSize::None);
    EXPECT_EQ(none.GetTwipsSize(), (zt::platform::Size{0, 0}));
    CPageSize user(CPageSize::UserDefined);
    user.SetUserSize(zt::platform::Size{1440, 2880});
    EXPECT_EQ(user.GetTwipsSize(), (zt::platform::Size{1440, 2880}));
    CPageSize copy;
    copy = user;
    EXPECT_EQ(copy.GetType(), CPageSize::UserDefined);
    EXPECT_EQ(copy.GetTwipsSize(), (zt::platform::Size{1440, 2880}));
    // The copy's user size goes with it when the type changes and back.
    copy.SetType(CPageSize::A4);
    EXPECT_NE(copy.GetTwipsSize(), (zt::platform::Size{1440, 2880}));
    copy.SetType(CPageSize::UserDefined);
    EXPECT_EQ(copy.GetTwipsSize(), (zt::platform::Size{1440, 2880}));
}

} // namespace kvx::test::PageSetupAccessorsTest
