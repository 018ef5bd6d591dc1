// The box group of the version 4.1 layout as the down-level writer writes it (its code tables:
// DownLevelBoxCodesTest): the box header and branch records of a tree, the fill bytes of a
// box, the numbering limit and the pre-pass. A written tree read back through the readers of
// older chart bodies is DownLevelBoxTreeReadBackTest's, the boxes' field entries
// DownLevelBoxFieldEntriesTest's.

#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxPart.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "DownLevelBoxTreeFixture.h"
#include "OrgGenerator.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx::test::DownLevelBoxTreeTest {

using namespace chart_file;
using namespace DownLevelBoxTreeFixture;

TEST_F(DownLevelBoxTree, OneTopBoxWritesTheRootHeaderAndTheBoxInItsGroup)
{
    COrgGenerator &org = generate(1);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    bool ok = false;
    int collected = 0;
    const std::vector<CWalked> records = walk(written(*subChart, &ok, &collected));
    ASSERT_TRUE(ok);
    EXPECT_EQ(countedBoxes, 1);
    EXPECT_EQ(collected, 1);
    std::vector<std::uint16_t> tags;
    for (const CWalked &record : records)
        tags.push_back(record.tag);
    const std::vector<std::uint16_t> expected = {0x41, 0x42,   0x4007, 0x50,   0x51,   0x53,  0x92,
                                                 0x54, 0x4008, 0x6008, 0x6007, 0x400C, 0x600C};
    ASSERT_EQ(tags, expected) << "box 1 writes no header of its own";
    const QByteArray &header = records[0].data;
    EXPECT_EQ(wordAt(header, 0), 17);
    EXPECT_EQ(wordAt(header, 2), 0);
    EXPECT_EQ(wordAt(header, 6), 0xFFFF) << "the root's parent is -1";
    EXPECT_EQ(wordAt(header, 10), 1);
    EXPECT_EQ(wordAt(header, 12), 0);
    EXPECT_EQ(records[2].tag, 0x4007);
    EXPECT_EQ(wordAt(records[3].data, 0), 1) << "the top box is number 1";
    EXPECT_EQ(wordAt(records[4].data, 2), 0) << "a plain link";
    EXPECT_EQ(wordAt(records[4].data, 32), 0xFFFF) << "a layout the table does not hold";
}

TEST_F(DownLevelBoxTree, BoxFillBytesFollowTheBoxStyle)
{
    COrgGenerator &org = generate(3, COrgGenerator::EShape::Flat);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    CPosition *red = org.Boxes().at(1);
    CPosition *none = org.Boxes().at(2);
    {
        XPropAuto<CBoxStyleProp> solid(CBoxStyle::mBackground);
        solid.m_background.m_type = bkSimple;
        solid.m_background.m_color = sm::rgb(255, 0, 0);
        project->ExecuteCommand(XCommand::ForValue(static_cast<XChPosition *>(red), &solid));
        XPropAuto<CBoxStyleProp> clear(CBoxStyle::mBackground);
        clear.m_background.m_type = bkTransparent;
        project->ExecuteCommand(XCommand::ForValue(static_cast<XChPosition *>(none), &clear));
    }
    CBoxStyle check(CBoxStyle::AllMembers);
    ASSERT_TRUE(red->GetBoxStyle(check, false));
    ASSERT_EQ(check.m_background.m_type, bkSimple) << "the command gave the box its fill";

    const std::vector<CWalked> records = walk(written(*subChart));
    std::vector<QByteArray> boxRecords;
    for (const CWalked &record : records) {
        if (record.tag == 0x51)
            boxRecords.push_back(record.data);
    }
    ASSERT_EQ(boxRecords.size(), 3u);
    // Box 1 is the top box, boxes 2 and 3 the two below it, in the order they were made.
    EXPECT_EQ(boxRecords[1].mid(28, 4), QByteArray::fromHex("ff000000"));
    EXPECT_EQ(wordAt(boxRecords[1], 34), 0);
    EXPECT_EQ(boxRecords[2].mid(28, 4), QByteArray::fromHex("ffffffff"));
    EXPECT_EQ(wordAt(boxRecords[2], 34), 0x00FF);
}

TEST_F(DownLevelBoxTree, AssistantsAreLinkedInAnAssistantHeaderBeforeTheBoxesBelow)
{
    COrgGenerator &org = generate(400);
    ASSERT_GT(org.AssistantCount(), 0);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    bool ok = false;
    const std::vector<CWalked> records = walk(written(*subChart, &ok));
    ASSERT_TRUE(ok);
    int assistantHeaders = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].tag != 0x41 || wordAt(records[i].data, 12) == 0)
            continue;
        ++assistantHeaders;
        const QByteArray &header = records[i].data;
        const int assistants = wordAt(header, 12) - 1;
        EXPECT_EQ(wordAt(header, 10), assistants + 1);
        EXPECT_EQ(header.at(14), 0);
        EXPECT_EQ(header.at(16), 0);
        ASSERT_EQ(records[i + 1].tag, 0x42);
        EXPECT_EQ(wordAt(records[i + 1].data, 16), 0) << "an assistant header has variant 0";
        // The links: every assistant with kind 2, the assistant group last with kind 4.
        std::vector<std::uint16_t> kinds;
        std::vector<std::uint16_t> numbers;
        int depth = 0;
        for (std::size_t j = i + 2; j < records.size(); ++j) {
            if (records[j].tag == 0x4007 || records[j].tag == 0x4008)
                ++depth;
            else if (records[j].tag == 0x6007 || records[j].tag == 0x6008)
                --depth;
            if (depth == 0)
                break;
            if (depth == 1 && records[j].tag == 0x50)
                numbers.push_back(wordAt(records[j].data, 0));
            if (depth == 1 && records[j].tag == 0x51)
                kinds.push_back(wordAt(records[j].data, 2));
        }
        ASSERT_EQ(kinds.size(), std::size_t(assistants + 1));
        for (int a = 0; a < assistants; ++a)
            EXPECT_EQ(kinds[std::size_t(a)], 2);
        EXPECT_EQ(kinds.back(), 4);
        // The boxes below the same box follow later under the assistant group's number.
        bool belowFound = false;
        for (std::size_t j = i + 2; j < records.size(); ++j) {
            if (records[j].tag == 0x41 && wordAt(records[j].data, 8) == numbers.back()) {
                belowFound = true;
                EXPECT_EQ(wordAt(records[j].data, 6), wordAt(header, 8))
                    << "written under the parent number of the box";
                EXPECT_EQ(wordAt(records[j].data, 12), 0);
                break;
            }
        }
        EXPECT_TRUE(belowFound);
    }
    EXPECT_GT(assistantHeaders, 0);
}

TEST_F(DownLevelBoxTree, TheCountOfTheNumbersGivenMatchesThePrePass)
{
    COrgGenerator &org = generate(300);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    const std::vector<CWalked> records = walk(written(*subChart));
    std::vector<bool> seen(std::size_t(countedBoxes) + 1, false);
    long links = 0;
    for (const CWalked &record : records) {
        if (record.tag != 0x50)
            continue;
        ++links;
        const std::uint16_t number = wordAt(record.data, 0);
        ASSERT_LE(number, countedBoxes);
        EXPECT_FALSE(seen[number]) << "box number " << number << " given twice";
        seen[number] = true;
    }
    EXPECT_EQ(links, countedBoxes);
    EXPECT_EQ(ZTX::CDownLevelBoxTree::CountBoxNumbers(*subChart), countedBoxes);
}

TEST_F(DownLevelBoxTree, ThePrePassCountsTheBoxesAndEntersTheTitleFonts)
{
    COrgGenerator &org = generate(40);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    XPtr<CSubTitle> centre;
    ASSERT_TRUE(subChart->GetSubTitle(2, &centre) && centre);
    XVariant title;
    title.SetText(QStringLiteral("Head office"));
    project->ExecuteCommand(XCommand::ForVariant(static_cast<XChSubTitle *>(centre.Get()), title));
    CTextStyle style(CTextStyle::AllMembers);
    ASSERT_TRUE(centre->GetTextStyle(style));

    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream records(sink.Get());
    ZTX::CDownLevelWriter writer(records, *project, *subChart);
    ZTX::CDownLevelBoxPart part;
    EXPECT_EQ(writer.FindOrAddFont(style, false), -1) << "the table starts empty";
    part.Collect(writer);
    EXPECT_GE(writer.FindOrAddFont(style, false), 0) << "the title's font is in the table";
    EXPECT_EQ(part.BoxCount(), ZTX::CDownLevelBoxTree::CountBoxNumbers(*subChart));
    EXPECT_GE(part.BoxCount(), 40);
}

} // namespace kvx::test::DownLevelBoxTreeTest
