// The find engine's observable values: a set tells each delegate once before and once after
// the change, and only a change when the property has the standard checker (texts by case,
// shared pointers by object); a delegate that goes (before a set, or while the others are
// told, even one the notification itself lets go) is never called after; a set inside a
// reaction runs to its end; a property that goes while it notifies stops there, and a
// delegate that outlives its property leaves it alone. The pages' options label lists the
// options that are on.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/Binders.h"
#include "Panovex/Find/FindOptionsLabel.h"
#include "Panovex/Find/Property.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::FindPropertyTest {

using Log = std::vector<std::string>;

/// Records what it is told, with the value the property holds at that moment.
template <typename T> class CRecorder final : public nsFind::Utils::BaseDelegate<T>
{
public:
    CRecorder(nsProp::Property<T> *property, std::string name, Log &log,
              std::function<void(bool after, const T &value)> reaction = {})
        : nsFind::Utils::BaseDelegate<T>(property)
        , m_name(std::move(name))
        , m_log(log)
        , m_reaction(std::move(reaction))
    {}
    bool OnChanging(const T &oldValue, const T &newValue) override
    {
        record("before", oldValue, newValue);
        if (m_reaction)
            m_reaction(false, newValue);
        return true;
    }
    bool OnChanged(const T &oldValue, const T &newValue) override
    {
        record("after", oldValue, newValue);
        if (m_reaction)
            m_reaction(true, newValue);
        return true;
    }

private:
    void record(const char *when, const T &oldValue, const T &newValue)
    {
        nsProp::Property<T> *property = this->GetProperty();
        m_log.push_back(m_name + " " + when + " " + text(oldValue) + ">" + text(newValue) +
                        " holds " + (property ? text(property->Value()) : std::string("-")));
    }
    static std::string text(int value) { return std::to_string(value); }
    static std::string text(const QString &value) { return value.toStdString(); }

    std::string m_name;
    Log &m_log;
    std::function<void(bool, const T &)> m_reaction;
};

TEST(FindProperty, TheEdgeCasesOfASet)
{
    const struct
    {
        const char *name;
        bool checker;
        std::vector<int> sets;
        bool twice;       // the delegate connected a second time
        bool secondGoes;  // a second delegate that goes before the sets
        Log log;
    } cases[] = {
        {"the same value with the standard checker", true, {0}, false, false, {}},
        {"the same value without a checker", false, {0}, false, false,
         {"a before 0>0 holds 0", "a after 0>0 holds 0"}},
        {"a change: old value before, new value after", true, {5}, false, false,
         {"a before 0>5 holds 0", "a after 0>5 holds 5"}},
        {"connected twice, told once", true, {5}, true, false,
         {"a before 0>5 holds 0", "a after 0>5 holds 5"}},
        {"a delegate gone before the set", true, {5, 5, 6}, false, true,
         {"a before 0>5 holds 0", "a after 0>5 holds 5", "a before 5>6 holds 5",
          "a after 5>6 holds 6"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        nsProp::Property<int> property(
            0, row.checker ? nsProp::StandardValueChecker<int>::Shared() : nullptr);
        Log log;
        CRecorder<int> first(&property, "a", log);
        if (row.twice)
            property.AddDelegate(&first);
        if (row.secondGoes)
            std::make_unique<CRecorder<int>>(&property, "b", log).reset();
        EXPECT_EQ(property.DelegateCount(), 1u);
        for (int value : row.sets)
            property.Set(value);
        EXPECT_EQ(log, row.log);
    }
}

TEST(FindProperty, TwoDelegatesAreEachToldBothTimesOnce)
{
    nsProp::Property<int> property(0);
    Log first;
    Log second;
    CRecorder<int> a(&property, "a", first);
    CRecorder<int> b(&property, "b", second);
    property.Set(3);
    EXPECT_EQ(first, (Log{"a before 0>3 holds 0", "a after 0>3 holds 3"}));
    EXPECT_EQ(second, (Log{"b before 0>3 holds 0", "b after 0>3 holds 3"}));
}

TEST(FindProperty, TheStandardCheckerComparesTextsByCaseAndPointersByObject)
{
    nsProp::Property<QString> text(QStringLiteral("Sales"));
    Log log;
    CRecorder<QString> watcher(&text, "t", log);
    text.Set(QStringLiteral("Sales"));
    EXPECT_TRUE(log.empty());
    text.Set(QStringLiteral("sales"));
    EXPECT_EQ(log, (Log{"t before Sales>sales holds Sales", "t after Sales>sales holds sales"}));

    const auto shared = std::make_shared<int>(7);
    nsProp::Property<std::shared_ptr<int>> pointer(shared);
    int told = 0;
    nsFind::Utils::Binders count;
    count.React(pointer, [&](const std::shared_ptr<int> &) { ++told; }, false);
    pointer.Set(shared);
    EXPECT_EQ(told, 0) << "the same object";
    pointer.Set(std::make_shared<int>(7));
    EXPECT_EQ(told, 1) << "an equal value in another object is a change";
}

TEST(FindProperty, ASetInsideAReactionRunsToItsEndFirst)
{
    nsProp::Property<int> property(0);
    Log log;
    // The first delegate (by identity) corrects 1 to 5 after the change; the other is told
    // of the correction first, then of the outer change with the value the property holds.
    auto corrector = std::make_unique<CRecorder<int>>(&property, "c", log,
                                                      [&](bool after, const int &value) {
                                                          if (after && value == 1)
                                                              property.Set(5);
                                                      });
    auto other = std::make_unique<CRecorder<int>>(&property, "o", log);
    property.Set(1);
    EXPECT_EQ(property.Value(), 5);
    Log told;
    for (const std::string &line : log)
        if (line.rfind("o ", 0) == 0)
            told.push_back(line);
    const Log otherFirst = {"o before 0>1 holds 0", "o after 0>1 holds 1",
                            "o before 1>5 holds 1", "o after 1>5 holds 5"};
    const Log correctorFirst = {"o before 0>1 holds 0", "o before 1>5 holds 1",
                                "o after 1>5 holds 5", "o after 0>5 holds 5"};
    EXPECT_TRUE(told == otherFirst || told == correctorFirst) << ::testing::PrintToString(told);
    EXPECT_EQ(told.back().substr(told.back().size() - 7), "holds 5");
}

TEST(FindProperty, ADelegateDestroyedInsideANotificationIsNeverCalledAfter)
{
    // Both orders of identity: the delegate let go may come before or after the one that
    // lets it go. A call after its destruction would read freed memory (the sanitizer build
    // stops there).
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        nsProp::Property<int> property(0);
        Log log;
        std::unique_ptr<CRecorder<int>> victim;
        std::vector<std::unique_ptr<CRecorder<int>>> made;
        auto killer = std::make_unique<CRecorder<int>>(&property, "k", log,
                                                       [&](bool after, const int &value) {
                                                           if (!after && value == 2)
                                                               victim.reset();
                                                       });
        victim = std::make_unique<CRecorder<int>>(&property, "v", log);
        // More delegates in between, so that the identities spread.
        for (int more = 0; more < round; ++more)
            made.push_back(std::make_unique<CRecorder<int>>(&property, "m", log));
        property.Set(1);
        property.Set(2);
        property.Set(3);
        for (const std::string &line : log) {
            if (line.rfind("v ", 0) != 0)
                continue;
            EXPECT_TRUE(line.find(">1 ") != std::string::npos || line == "v before 1>2 holds 1")
                << line;
        }
        EXPECT_EQ(property.DelegateCount(), 1u + made.size());
    }
}

TEST(FindProperty, APropertyThatGoesWhileItNotifiesStopsAndItsDelegatesLeaveIt)
{
    Log log;
    auto property = std::make_unique<nsProp::Property<int>>(0);
    std::vector<std::unique_ptr<CRecorder<int>>> delegates;
    for (int at = 0; at < 4; ++at)
        delegates.push_back(std::make_unique<CRecorder<int>>(
            property.get(), "d", log, [&](bool, const int &value) {
                if (value == 9)
                    property.reset();
            }));
    property->Set(9);
    EXPECT_EQ(property, nullptr);
    EXPECT_EQ(log.size(), 1u) << "the first delegate told let it go: nobody after it";
    for (const auto &delegate : delegates)
        EXPECT_EQ(delegate->GetProperty(), nullptr);
    delegates.clear(); // their destruction touches no freed property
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

} // namespace kvx::test::FindPropertyTest
