// The root box a read gives a chart whose box group holds no boxes: no records say how it
// looks, so it takes the chart's default looks as its own (box style, shadow, background,
// the default text look of its values), and a down-level save writes it with them: read
// back and saved again, the file stays the same.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Model/ProjectResult.h"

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

/// `bytes` read into a new project, then saved down-level.
QByteArray readAndSave(const QByteArray &bytes)
{
    Host host;
    XPtr<CProject> project = emptyProject(host);
    EXPECT_TRUE(project);
    if (!project)
        return {};
    EXPECT_EQ(readInto(host, *project, bytes), prOk);
    const QByteArray written = saved(*project, 1);
    project->ClearHistory(true, true);
    return written;
}

TEST(DownLevelDefaultLooks, TheRootGivenToAChartWithoutBoxesHasTheChartsLooksAndSettles)
{
    // The first save writes the chart without boxes; read, it has its root and no records
    // for it.
    const QByteArray first = readAndSave(chartWithoutBoxes());
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(WrittenLooks(first).Of(0x0092).empty()) << "no box yet";
    const QByteArray second = readAndSave(first);
    ASSERT_FALSE(second.isEmpty());
    const QByteArray third = readAndSave(second);
    EXPECT_TRUE(third == second) << "a second trip changes nothing";

    const WrittenLooks looks(second);
    ASSERT_FALSE(looks.chartShadow.isEmpty());
    const std::vector<Record> shadows = looks.Of(0x0092);
    ASSERT_EQ(shadows.size(), 1u) << "the root";
    EXPECT_EQ(shadows.front().data.toHex(' ').toStdString(),
              looks.chartShadow.toHex(' ').toStdString())
        << "it casts the chart's shadow";
    ASSERT_FALSE(looks.chartBackground.isEmpty()) << "the chart's background is numbered";
    const std::vector<Record> backgrounds = looks.Of(0x00A1);
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds.front().data.toHex().toStdString(),
              looks.chartBackground.toHex().toStdString())
        << "and shows its background";
    const std::vector<QByteArray> lists = looks.ValueLists();
    ASSERT_EQ(lists.size(), 1u) << "the value of the one field";
    ASSERT_FALSE(looks.chartDefaultList.isEmpty());
    EXPECT_EQ(lists.front().toHex(' ').toStdString(),
              looks.chartDefaultList.toHex(' ').toStdString())
        << "its value shows the chart's default text look";
}

} // namespace kvx::test::DownLevelDefaultLooksTest
