// Boxes without looks of their own in a down-level save: the root box a read gives a chart
// whose box group holds no boxes, and boxes added below it by the hierarchy's edits in a
// chart without box designs. They show the chart's default looks and are written with them
// (shadow, background, the default text look of their values), so that read back they keep
// those looks and a second save writes the same file.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::DownLevelDefaultLooksTest {

using namespace chart_file;

/// A chart file of the older layout whose chart group holds a field entry and no boxes: the
/// read gives its sub-chart one box, the root, made by an edit with no look of its own.
QByteArray chartWithoutBoxes()
{
    return QByteArray::fromHex("554f43460240054008401100020000000e400e60160b0000");
}

/// The records of the box tree group 0x4006 of a down-level file, and those of the chart's
/// default looks before it (box shadow 0x0096, background number 0x00A2, default list).
struct WrittenLooks
{
    explicit WrittenLooks(const QByteArray &file)
    {
        const std::vector<Record> all = ChartFile(file).records;
        bool tree = false;
        bool chartList = false;
        for (const Record &record : all) {
            tree = record.tag == 0x4006 ? true : record.tag == 0x6006 ? false : tree;
            if (tree) {
                boxRecords.push_back(record);
                continue;
            }
            if (record.tag == 0x0096)
                chartShadow = record.data;
            else if (record.tag == 0x00A2)
                chartBackground = record.data;
            else if (record.tag == 0x4010 && chartDefaultList.isEmpty() && !chartList)
                chartList = true;
            else if (record.tag == 0x6010)
                chartList = false;
            else if (chartList && record.tag == 0x0061 && record.data.size() >= 2 &&
                     std::uint8_t(record.data[0]) != 8 && std::uint8_t(record.data[0]) != 5)
                chartDefaultList += record.data; // the look, without name format and item
        }
    }
    std::vector<Record> Of(std::uint16_t tag) const
    {
        std::vector<Record> found;
        for (const Record &record : boxRecords)
            if (record.tag == tag)
                found.push_back(record);
        return found;
    }
    /// The looks of every list of a field value in the tree, without the layout item entry.
    std::vector<QByteArray> ValueLists() const
    {
        std::vector<QByteArray> lists;
        bool inside = false;
        for (const Record &record : boxRecords) {
            if (record.tag == 0x4010) {
                inside = true;
                lists.emplace_back();
            } else if (record.tag == 0x6010) {
                inside = false;
            } else if (inside && record.tag == 0x0061 && std::uint8_t(record.data[0]) != 5) {
                lists.back() += record.data;
            }
        }
        return lists;
    }

    std::vector<Record> boxRecords;
    QByteArray chartShadow;
    QByteArray chartBackground;
    QByteArray chartDefaultList;
};

/// `bytes` read into a new project of `host`, `added` boxes added below its root by the
/// hierarchy's edits, then saved down-level.
QByteArray readAddAndSave(const QByteArray &bytes, int added)
{
    Host host;
    XPtr<CProject> project = emptyProject(host);
    EXPECT_TRUE(project);
    if (!project)
        return {};
    EXPECT_EQ(readInto(host, *project, bytes), prOk);
    if (added > 0) {
        auto *subChart = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
        XPtr<XChPosition> top;
        EXPECT_TRUE(subChart && subChart->GetTopPosition(&top) && top);
        CPosition *topBox = top ? CPosition::Of(top.Get()) : nullptr;
        CPosition *rootBox = topBox && !topBox->Children().empty()
                                 ? topBox->Children().front().Get()
                                 : nullptr;
        EXPECT_NE(rootBox, nullptr) << "the read gives the chart its root";
        CHierarchy *hierarchy = rootBox ? rootBox->OwnHierarchy() : nullptr;
        if (hierarchy) {
            CHierarchyEdit edit(*hierarchy);
            for (int i = 0; i < added; ++i) {
                XPtr<CPosition> made;
                edit.AddSubordinate(&made, rootBox, -1);
                EXPECT_TRUE(made);
            }
        }
    }
    const QByteArray written = saved(*project, 1);
    project->ClearHistory(true, true);
    return written;
}

TEST(DownLevelDefaultLooks, BoxesWithoutLooksAreWrittenWithTheChartsAndSettle)
{
    for (int added : {0, 2}) {
        SCOPED_TRACE(added);
        // The first save writes the chart without boxes; read, it has its root (and the boxes
        // the edits add) without looks.
        const QByteArray first = readAddAndSave(chartWithoutBoxes(), 0);
        ASSERT_FALSE(first.isEmpty());
        const QByteArray second = readAddAndSave(first, added);
        ASSERT_FALSE(second.isEmpty());
        const QByteArray third = readAddAndSave(second, 0);
        EXPECT_EQ(third, second) << "a second trip changes nothing";

        const WrittenLooks looks(second);
        ASSERT_FALSE(looks.chartShadow.isEmpty());
        const std::vector<Record> shadows = looks.Of(0x0092);
        ASSERT_EQ(shadows.size(), std::size_t(1 + added));
        for (const Record &shadow : shadows)
            EXPECT_EQ(shadow.data.toHex(' '), looks.chartShadow.toHex(' '))
                << "each box casts the chart's shadow";
        ASSERT_FALSE(looks.chartBackground.isEmpty()) << "the chart's background is numbered";
        const std::vector<Record> backgrounds = looks.Of(0x00A1);
        ASSERT_EQ(backgrounds.size(), shadows.size());
        for (const Record &background : backgrounds)
            EXPECT_EQ(background.data, looks.chartBackground) << "and shows its background";
        const std::vector<QByteArray> lists = looks.ValueLists();
        ASSERT_EQ(lists.size(), shadows.size()) << "the one field's value of every box";
        ASSERT_FALSE(looks.chartDefaultList.isEmpty());
        for (const QByteArray &list : lists)
            EXPECT_EQ(list.toHex(' '), looks.chartDefaultList.toHex(' '))
                << "a value shows the chart's default text look";
    }
}

} // namespace kvx::test::DownLevelDefaultLooksTest
