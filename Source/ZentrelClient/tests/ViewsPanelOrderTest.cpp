// The order of the Views panel's views in the profile: what a scan of the view folder gives each
// view and stores, by the folder's files and the numbers stored before.

#include "ChartTemplateTestSupport.h"
#include "ModelTestSupport.h"

#include "Platform/Registry/AppProfile.h"
#include "ZentrelClient/Frame/ViewsOrder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::ViewsPanelOrderTest {

namespace pm = zt::platform;

struct SOrderCase
{
    const char *name;
    std::vector<const char *> files;
    std::map<QString, int> stored;   ///< the section before the scan (none when empty)
    std::map<QString, int> listed;   ///< the orders the scan gives the listed views
    std::map<QString, int> after;    ///< the section after it
    bool custom;
};

class ViewsOrder : public ::testing::TestWithParam<SOrderCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        pm::setProfileRegistryKey(QStringLiteral("ViewsOrderTest"), QStringLiteral("Orders"));
        pm::deleteProfileSection(CViewsOrder::Section());
    }
    void TearDown() override
    {
        pm::deleteProfileSection(CViewsOrder::Section());
        pm::setProfileRegistryKey({}, {});
    }
    QTemporaryDir folder;
};

TEST_P(ViewsOrder, AScanGivesAndStoresTheOrders)
{
    const SOrderCase &each = GetParam();
    // The views: copies of one chart template; a file that is no template is never listed.
    const QString first = QDir(folder.path()).filePath(QStringLiteral("template.bin"));
    {
        CModelTestApp app;
        ASSERT_TRUE(ChartTemplates::writeColouredTemplate(&app, first, 0x3366CC));
    }
    for (const char *file : each.files)
        ASSERT_TRUE(QFile::copy(first, QDir(folder.path()).filePath(QString::fromUtf8(file) +
                                                                     QStringLiteral(".ztxt"))));
    QFile junk(QDir(folder.path()).filePath(QStringLiteral("Junk.ztxt")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no chart");
    junk.close();
    for (const auto &[name, order] : each.stored)
        ASSERT_TRUE(CViewsOrder::Store(name, order));
    bool custom = !each.custom;
    const ViewsTemplateFileList found = CViewsOrder::Scan(folder.path(), &custom);
    std::map<QString, int> listed;
    for (const auto &entry : found)
        listed[entry->GetName()] = entry->GetOrder();
    EXPECT_EQ(listed, each.listed);
    EXPECT_EQ(custom, each.custom);
    std::map<QString, int> after;
    for (const QString &name : CViewsOrder::StoredNames())
        after[name] = pm::getProfileInt(CViewsOrder::Section(), name, -1);
    EXPECT_EQ(after, each.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewsOrder,
    ::testing::Values(
        SOrderCase{"NoSection", {"b", "A"}, {}, {{"A", 256}, {"b", 257}}, {{"A", 256}, {"b", 257}}, false},
        SOrderCase{"RisingIsRebuilt", {"A", "b", "c"}, {{"A", 256}, {"b", 257}},
                   {{"A", 256}, {"b", 257}, {"c", 258}}, {{"A", 256}, {"b", 257}, {"c", 258}}, false},
        SOrderCase{"CustomKeepsAndGoesOn", {"A", "b", "c"}, {{"A", 300}, {"b", 10}, {"gone", 5}},
                   {{"A", 300}, {"b", 10}, {"c", 301}}, {{"A", 300}, {"b", 10}, {"c", 301}}, true},
        SOrderCase{"CustomBelowTheFirstFree", {"A", "b", "z"}, {{"A", 20}, {"b", 20}},
                   {{"A", 20}, {"b", 20}, {"z", 154}}, {{"A", 20}, {"b", 20}, {"z", 154}}, true},
        SOrderCase{"OrderZeroIsHidden", {"A", "b"}, {{"A", 0}, {"b", 300}},
                   {{"b", 300}}, {{"A", 0}, {"b", 300}}, true},
        SOrderCase{"ANewViewStaysFirst", {"Alpha", "Zed"}, {{"Alpha", 256}, {"Zed", 80}},
                   {{"Alpha", 256}, {"Zed", 80}}, {{"Alpha", 256}, {"Zed", 80}}, true}),
    [](const ::testing::TestParamInfo<SOrderCase> &info) { return std::string(info.param.name); });

TEST(ViewsOrderRename, ACustomOrderMovesWithTheNameAnotherIsMadeAnew)
{
    pm::setProfileRegistryKey(QStringLiteral("ViewsOrderTest"), QStringLiteral("Orders"));
    pm::deleteProfileSection(CViewsOrder::Section());
    ASSERT_TRUE(CViewsOrder::Store(QStringLiteral("Old"), 300));
    CViewsOrder::Renamed(QStringLiteral("Old"), QStringLiteral("New"), 300, true);
    EXPECT_EQ(CViewsOrder::StoredNames(), QStringList{QStringLiteral("New")});
    EXPECT_EQ(pm::getProfileInt(CViewsOrder::Section(), QStringLiteral("New"), -1), 300);
    CViewsOrder::Renamed(QStringLiteral("New"), QStringLiteral("Newer"), 300, false);
    EXPECT_TRUE(CViewsOrder::StoredNames().isEmpty());
    pm::setProfileRegistryKey({}, {});
}

} // namespace kvx::test::ViewsPanelOrderTest
