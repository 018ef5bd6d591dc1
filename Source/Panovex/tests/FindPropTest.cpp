// The find settings' properties and the find pages' options label: every subscriber hears each
// value set, in order; one that leaves while the others are told (a page whose window closes
// in its reaction) is never called after, even when it is gone; a set inside a reaction runs
// to its end and every subscriber ends on the value the property holds; links end their
// subscriptions when they go. The label lists the options that are on.

#include "Panovex/Find/FindOptionsLabel.h"
#include "Panovex/Find/FindProp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvx::test::FindPropTest {

TEST(FindProp, ASubscriberThatLeavesDuringANotificationIsNotCalledAfter)
{
    nsFind::CFindProp<int> prop(0);
    std::vector<std::string> heard;
    // The second subscriber's owner, which the first one's reaction lets go.
    auto owner = std::make_unique<nsFind::CFindPropLinks>();
    auto seen = std::make_shared<int>(-1);
    prop.Subscribe([&](const int &value) {
        heard.push_back("first " + std::to_string(value));
        if (value == 2)
            owner.reset();
    });
    owner->Add(prop, [seen, &heard](const int &value) {
        *seen = value;
        heard.push_back("second " + std::to_string(value));
    });
    ASSERT_EQ(prop.SubscriberCount(), 2u);
    prop.Set(1);
    prop.Set(2);
    prop.Set(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"second 0", "first 1", "second 1", "first 2",
                                               "first 3"}));
    EXPECT_EQ(*seen, 1);
    EXPECT_EQ(prop.SubscriberCount(), 1u);
}

TEST(FindProp, ASetInsideAReactionRunsToItsEndAndEveryoneEndsOnTheValueHeld)
{
    nsFind::CFindProp<int> prop(0);
    std::vector<int> last(3, -1);
    nsFind::CFindPropLinks links;
    links.Add(prop, [&](const int &value) { last[0] = value; }, false);
    links.Add(
        prop,
        [&](const int &value) {
            last[1] = value;
            if (value == 1)
                prop.Set(5); // a reaction that corrects the value
        },
        false);
    links.Add(prop, [&](const int &value) { last[2] = value; }, false);
    prop.Set(1);
    EXPECT_EQ(prop.Get(), 5);
    EXPECT_EQ(last, (std::vector<int>{5, 5, 5}));
    // The same value again is told again (the find command set twice shows its window again).
    int told = 0;
    links.Add(prop, [&](const int &) { ++told; }, false);
    prop.Set(5);
    prop.Set(5);
    EXPECT_EQ(told, 2);
    links.Clear();
    EXPECT_EQ(prop.SubscriberCount(), 0u);
    prop.Set(7);
    EXPECT_EQ(last[0], 5);
}

TEST(FindOptionsLabel, ListsTheOptionsThatAreOn)
{
    const struct
    {
        int matchCase;
        int wholeWord;
        const char *text;
    } cases[] = {
        {0, 0, ""},
        {1, 0, "Option(s) Selected:   Match Case"},
        {0, 1, "Option(s) Selected:   Whole word only"},
        {1, 1, "Option(s) Selected:   Match Case, Whole word only"},
        {2, 0, ""},
    };
    for (const auto &row : cases)
        EXPECT_EQ(nsFind::FindOptionsLabel::Text(row.matchCase, row.wholeWord),
                  QString::fromLatin1(row.text))
            << row.matchCase << " " << row.wholeWord;
}

} // namespace kvx::test::FindPropTest
