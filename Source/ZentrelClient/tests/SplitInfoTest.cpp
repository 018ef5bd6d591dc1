// The split settings the chart document keeps: the level lists (numbers separated by ";" or
// ",", read by their leading digits, ascending, each once, written back joined by ";"), the
// last choices kept in the application profile with the defaults a fresh profile gives and the
// branch minimum held to 1 to 99, and the default field to split on (the field of more than six
// values that splits the chart into the fewest groups).

#include "Platform/Registry/AppProfile.h"
#include "ZentrelClient/Document/SplitInfo.h"

#include <gtest/gtest.h>

namespace kvx::test::SplitInfoTest {
namespace {

namespace profile = zt::platform;

class SplitInfoProfile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        profile::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                       QStringLiteral("Zentrel Split Tests"));
        profile::deleteProfileSection(QString::fromLatin1(CSplitInfo::kProfileSection));
    }
    void TearDown() override
    {
        profile::deleteProfileSection(QString::fromLatin1(CSplitInfo::kProfileSection));
        profile::setProfileRegistryKey({}, {});
    }
    static void Store(const char *entry, int value)
    {
        ASSERT_TRUE(profile::writeProfileInt(QString::fromLatin1(CSplitInfo::kProfileSection),
                                             QString::fromLatin1(entry), value));
    }
};

TEST(SplitInfoLevels, LevelListsReadAscendingOnceAndWriteBackJoinedBySemicolons)
{
    const struct
    {
        const char *text;
        std::vector<int> levels;
        const char *written;
    } cases[] = {
        {"3;1,3;;0;-2", {1, 3}, "1;3"},
        {"4, 2,2;x", {2, 4}, "2;4"},
        {"5,2", {2, 5}, "2;5"},
        {"7abc;  6", {6, 7}, "6;7"},
        {"x", {}, ""},
        {"", {}, ""},
        {";;,", {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> levels{99};
        EXPECT_EQ(CSplitInfo::GetLevels(levels, QString::fromLatin1(c.text)), !c.levels.empty());
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(CSplitInfo::SetLevels(levels), QString::fromLatin1(c.written));
    }
    EXPECT_EQ(CSplitInfo::SetLevels({5, 0, 2}), QStringLiteral("5;2")) << "in their order";
}

TEST_F(SplitInfoProfile, AFreshProfileGivesTheDefaultsAndTheChoicesComeBackFromIt)
{
    CSplitInfo fresh;
    fresh.LoadCoreSettings();
    EXPECT_EQ(fresh.m_applyTo, CSplitInfo::atWholeChart);
    EXPECT_EQ(fresh.m_type, CSplitInfo::stEveryLevels);
    EXPECT_EQ(fresh.m_everyLevels, 2);
    EXPECT_EQ(fresh.m_levelNumbers, QStringLiteral("2"));
    EXPECT_EQ(fresh.m_nameType, 1);
    EXPECT_TRUE(fresh.m_nameFieldName.isEmpty());
    EXPECT_EQ(fresh.m_branchMinimum, 10);
    EXPECT_FALSE(fresh.m_branchMinimumEnabled);
    EXPECT_FALSE(fresh.m_applyEnabled);

    CSplitInfo chosen;
    chosen.m_applyTo = CSplitInfo::atSubChart;
    chosen.m_type = CSplitInfo::stFieldChanges;
    chosen.m_everyLevels = 3;
    chosen.m_levelNumbers = QStringLiteral("2;4");
    chosen.m_nameType = 1;
    chosen.m_nameFieldName = QStringLiteral("Department");
    chosen.m_fieldToSplit = QStringLiteral("Location");
    chosen.m_branchMinimum = 25;
    chosen.m_branchMinimumEnabled = true;
    chosen.SaveCoreSettings();
    CSplitInfo again;
    again.LoadCoreSettings();
    EXPECT_EQ(again.m_applyTo, chosen.m_applyTo);
    EXPECT_EQ(again.m_type, chosen.m_type);
    EXPECT_EQ(again.m_everyLevels, 3);
    EXPECT_EQ(again.m_levelNumbers, chosen.m_levelNumbers);
    EXPECT_EQ(again.m_nameFieldName, chosen.m_nameFieldName);
    EXPECT_EQ(again.m_fieldToSplit, chosen.m_fieldToSplit);
    EXPECT_EQ(again.m_branchMinimum, 25);
    EXPECT_TRUE(again.m_branchMinimumEnabled);
    EXPECT_TRUE(again.m_applyEnabled);
}

TEST_F(SplitInfoProfile, AStoredBranchMinimumOutsideOneToNinetyNineAndAnUnknownChoiceReadAsDefaults)
{
    const struct
    {
        int stored;
        int read;
    } minimums[] = {{0, 10}, {100, 10}, {-5, 10}, {1, 1}, {99, 99}};
    for (const auto &c : minimums) {
        SCOPED_TRACE(c.stored);
        Store("BranchCount", c.stored);
        CSplitInfo info;
        info.LoadCoreSettings();
        EXPECT_EQ(info.m_branchMinimum, c.read);
    }
    // Only a stored 1 switches the minimum on.
    Store("BranchCountEnable", 2);
    Store("ApplyTo", 7);
    Store("SplitType", 12);
    CSplitInfo info;
    info.LoadCoreSettings();
    EXPECT_FALSE(info.m_branchMinimumEnabled);
    EXPECT_EQ(info.m_applyTo, CSplitInfo::atWholeChart);
    EXPECT_EQ(info.m_type, CSplitInfo::stEveryLevels);
}

} // namespace
} // namespace kvx::test::SplitInfoTest
