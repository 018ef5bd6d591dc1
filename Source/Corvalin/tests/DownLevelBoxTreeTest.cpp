// The box group of the version 4.1 layout as the down-level writer writes it (its code tables:
// DownLevelBoxCodesTest): the box header and branch records of a tree, the fill bytes of a
// box, the numbering limit, and a written tree read back through the readers of older chart
// bodies.

#include "ChartFileFixture.h"
#include "ChartRecordSink.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxPart.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTables.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/ChartDownLevel/DownLevelBranchCodes.h"
#include "Corvalin/ChartDownLevel/DownLevelFieldList.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/ChartDownLevel/DownLevelText.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XLayout5.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kvx::test::DownLevelBoxTreeTest {

using namespace chart_file;

/// Tables that hold nothing: no layout or background is numbered, and the field values are an
/// empty group. Counts the boxes the pre-pass hands over.
class CEmptyTables final : public ZTX::IDownLevelBoxTables
{
public:
    explicit CEmptyTables(ZTX::CRecordStream &stream)
        : m_stream(stream)
    {}
    void CollectBox(XChPosition *) override { ++collected; }
    int LayoutNumberOf(XChPosition *) override { return -1; }
    int BackgroundNumberOf(XChPosition *) override { return -1; }
    bool WriteFieldValues(XChPosition *) override
    {
        return m_stream.WriteMarker(0x4008) && m_stream.WriteMarker(0x6008);
    }
    int collected = 0;

private:
    ZTX::CRecordStream &m_stream;
};

std::uint16_t u16(const QByteArray &data, int at)
{
    return std::uint16_t(std::uint8_t(data.at(at)) | std::uint8_t(data.at(at + 1)) << 8);
}

std::int32_t s32(const QByteArray &data, int at)
{
    return std::int32_t(std::uint32_t(u16(data, at)) | std::uint32_t(u16(data, at + 2)) << 16);
}

/// The link records 0x0050 of a whole chart file.
long countLinks(const QByteArray &file)
{
    long links = 0;
    for (const Record &record : ChartFile(file).records)
        links += record.tag == 0x0050 ? 1 : 0;
    return links;
}

/// The main sub-chart of the generated organisation's first chart.
CSubChart *mainSubChartOf(COrgGenerator &generator)
{
    auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()));
    XPtr<XChSubChart> main;
    if (!chart || !chart->GetChartSubChart(&main))
        return nullptr;
    return dynamic_cast<CSubChart *>(main.Get());
}

/// The tree below `position`: each child as a kind letter (m co-manager, c co-managed, a
/// assistant, s subordinate, g group), its children in parentheses.
std::string shape(XChPosition *position)
{
    auto *box = dynamic_cast<CPosition *>(position);
    std::string text;
    if (!box)
        return text;
    for (const XPtr<CPosition> &child : box->Children()) {
        if (!text.empty())
            text += ' ';
        static const char kinds[] = "?mcastg";
        const int kind = child->GetKind();
        text += kind >= 0 && kind <= 6 ? kinds[kind] : '?';
        const std::string inner = shape(child.Get());
        if (!inner.empty())
            text += "(" + inner + ")";
    }
    return text;
}

class DownLevelBoxTree : public ::testing::Test
{
protected:
    /// A generated organisation of `boxes` record boxes in `shape`, without persons.
    COrgGenerator &generate(int boxes,
                            COrgGenerator::EShape treeShape = COrgGenerator::EShape::Organisation,
                            bool withPersons = false)
    {
        project = organisationProject();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetWithPersons(withPersons);
        generator->SetShape(treeShape);
        EXPECT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        return *generator;
    }

    XPtr<CProject> organisationProject()
    {
        XProject *made = nullptr;
        EXPECT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        XPtr<CProject> own;
        own.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        return own;
    }

    /// The box tree of `subChart` as the writer writes it (without the group markers).
    QByteArray written(CSubChart &subChart, bool *succeeded = nullptr, int *collected = nullptr)
    {
        XPtr<KeepingFilter> sink = NewFilter();
        ZTX::CRecordStream records(sink.Get());
        CEmptyTables tables(records);
        ZTX::CDownLevelBoxRecords boxRecords(records, tables);
        ZTX::CDownLevelBoxTree tree(records, subChart, boxRecords, tables);
        tree.CollectForDownLevel();
        countedBoxes = tree.BoxCount();
        const bool ok = tree.WriteBoxTree();
        if (succeeded)
            *succeeded = ok;
        if (collected)
            *collected = tables.collected;
        return sink->bytes;
    }

    void TearDown() override
    {
        generator.reset();
        if (project)
            project->ClearHistory(true, true);
        if (readBack)
            readBack->ClearHistory(true, true);
    }

    Host host;
    XPtr<CProject> project;
    XPtr<CProject> readBack;
    std::unique_ptr<COrgGenerator> generator;
    long countedBoxes = 0;
};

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
    const std::vector<std::uint16_t> expected = {0x41,   0x42, 0x4007, 0x50,   0x51,
                                                 0x53,   0x92, 0x54,   0x4008, 0x6008,
                                                 0x6007, 0x400C, 0x600C};
    ASSERT_EQ(tags, expected) << "box 1 writes no header of its own";
    const QByteArray &header = records[0].data;
    EXPECT_EQ(u16(header, 0), 17);
    EXPECT_EQ(u16(header, 2), 0);
    EXPECT_EQ(u16(header, 6), 0xFFFF) << "the root's parent is -1";
    EXPECT_EQ(u16(header, 10), 1);
    EXPECT_EQ(u16(header, 12), 0);
    EXPECT_EQ(records[2].tag, 0x4007);
    EXPECT_EQ(u16(records[3].data, 0), 1) << "the top box is number 1";
    EXPECT_EQ(u16(records[4].data, 2), 0) << "a plain link";
    EXPECT_EQ(u16(records[4].data, 32), 0xFFFF) << "a layout the table does not hold";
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
    EXPECT_EQ(u16(boxRecords[1], 34), 0);
    EXPECT_EQ(boxRecords[2].mid(28, 4), QByteArray::fromHex("ffffffff"));
    EXPECT_EQ(u16(boxRecords[2], 34), 0x00FF);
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
        if (records[i].tag != 0x41 || u16(records[i].data, 12) == 0)
            continue;
        ++assistantHeaders;
        const QByteArray &header = records[i].data;
        const int assistants = u16(header, 12) - 1;
        EXPECT_EQ(u16(header, 10), assistants + 1);
        EXPECT_EQ(header.at(14), 0);
        EXPECT_EQ(header.at(16), 0);
        ASSERT_EQ(records[i + 1].tag, 0x42);
        EXPECT_EQ(u16(records[i + 1].data, 16), 0) << "an assistant header has variant 0";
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
                numbers.push_back(u16(records[j].data, 0));
            if (depth == 1 && records[j].tag == 0x51)
                kinds.push_back(u16(records[j].data, 2));
        }
        ASSERT_EQ(kinds.size(), std::size_t(assistants + 1));
        for (int a = 0; a < assistants; ++a)
            EXPECT_EQ(kinds[std::size_t(a)], 2);
        EXPECT_EQ(kinds.back(), 4);
        // The boxes below the same box follow later under the assistant group's number.
        bool belowFound = false;
        for (std::size_t j = i + 2; j < records.size(); ++j) {
            if (records[j].tag == 0x41 && u16(records[j].data, 8) == numbers.back()) {
                belowFound = true;
                EXPECT_EQ(u16(records[j].data, 6), u16(header, 8))
                    << "written under the parent number of the box";
                EXPECT_EQ(u16(records[j].data, 12), 0);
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
        const std::uint16_t number = u16(record.data, 0);
        ASSERT_LE(number, countedBoxes);
        EXPECT_FALSE(seen[number]) << "box number " << number << " given twice";
        seen[number] = true;
    }
    EXPECT_EQ(links, countedBoxes);
    EXPECT_EQ(ZTX::CDownLevelBoxTree::CountBoxNumbers(*subChart), countedBoxes);
}

TEST_F(DownLevelBoxTree, AWrittenTreeReadsBackAsTheSameTree)
{
    for (COrgGenerator::EShape treeShape :
         {COrgGenerator::EShape::Organisation, COrgGenerator::EShape::Chain,
          COrgGenerator::EShape::Flat}) {
        // The organisation is large enough to have assistants and co-workers.
        const bool organisation = treeShape == COrgGenerator::EShape::Organisation;
        COrgGenerator &org = generate(organisation ? 400 : 120, treeShape);
        CSubChart *subChart = mainSubChartOf(org);
        ASSERT_NE(subChart, nullptr);
        XPtr<XChPosition> top;
        ASSERT_TRUE(subChart->GetTopPosition(&top));
        const std::string original = shape(top.Get());
        if (treeShape == COrgGenerator::EShape::Organisation) {
            ASSERT_NE(original.find('a'), std::string::npos) << "the tree has assistants";
        }
        const QByteArray group = marker(0x4006) + written(*subChart) + marker(0x6006);

        readBack = emptyProject(host);
        ASSERT_EQ(readInto(host, *readBack, stream(documentRecords(group))), prOk);
        auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
        ASSERT_NE(readSubChart, nullptr);
        XPtr<XChPosition> readTop;
        ASSERT_TRUE(readSubChart->GetTopPosition(&readTop));
        EXPECT_EQ(shape(readTop.Get()), original) << "tree shape " << int(treeShape);
        readBack->ClearHistory(true, true);
        readBack.Release();
    }
}

TEST_F(DownLevelBoxTree, ADownLevelSaveReopensWithTheSameTree)
{
    COrgGenerator &org = generate(400);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    // The document shows that sub-chart: it is the one a save writes.
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    XPtr<XChPosition> top;
    ASSERT_TRUE(subChart->GetTopPosition(&top));
    const std::string original = shape(top.Get());

    const QByteArray bytes = saved(*project, 1);
    ASSERT_FALSE(bytes.isEmpty());
    readBack = emptyProject(host);
    ASSERT_EQ(readInto(host, *readBack, bytes), prOk);
    auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);
    XPtr<XChPosition> readTop;
    ASSERT_TRUE(readSubChart->GetTopPosition(&readTop));
    EXPECT_EQ(shape(readTop.Get()), original);

    EXPECT_EQ(countLinks(bytes), ZTX::CDownLevelBoxTree::CountBoxNumbers(*subChart))
        << "one link per box number";
}

TEST_F(DownLevelBoxTree, ADownLevelRoundTripComparesEqualOnWhatTheLayoutHolds)
{
    // A project read from a down-level file holds what the layout holds, no more: saved
    // down-level again and read back, it compares equal object for object, but for the
    // version dates a read gives the project, and the third file is the second byte for byte.
    COrgGenerator &org = generate(60, COrgGenerator::EShape::Organisation, true);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    fill.m_background.SetType(bkGradient);
    fill.m_background.m_color = sm::rgb(255, 0, 0);
    fill.m_background.m_secondColor = sm::rgb(255, 255, 255);
    project->ExecuteCommand(
        XCommand::ForValue(static_cast<XChPosition *>(org.Boxes().at(2)), &fill));

    readBack = emptyProject(host);
    ASSERT_EQ(readInto(host, *readBack, saved(*project, 1)), prOk);
    const QByteArray second = saved(*readBack, 1);
    Host again;
    XPtr<CProject> twice = emptyProject(again);
    ASSERT_TRUE(twice);
    ASSERT_EQ(readInto(again, *twice, second), prOk);
    EXPECT_EQ(saved(*twice, 1), second);

    CComparerDrops dates;
    for (int tag : {56, 72, 88})
        dates.fields.emplace_back(ciProject, tag);
    const std::vector<std::string> differences =
        CProjectComparer::Differences(*readBack, *twice, dates, 10);
    EXPECT_TRUE(differences.empty()) << differences.front();
    // Without the drops the dates do differ: the comparison sees the projects' fields.
    EXPECT_FALSE(CProjectComparer::Differences(*readBack, *twice).empty());
    twice->ClearHistory(true, true);
}

TEST_F(DownLevelBoxTree, BoxesNameTheLayoutTheyShowConvertedOncePerSave)
{
    COrgGenerator &org = generate(40);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    // The host converts a layout into one that shows the surname.
    XChFieldDef *surname = org.Fields().Fields().at(COrgFields::surnameField);
    host.backing.convert = [surname](kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *,
                                     bool toVersion6) {
        if (!toVersion6 && layout5)
            layout5->AddField(surname);
    };
    // Two boxes are given one version-6 layout, as the format command gives it; the others
    // show none.
    XPtr<CDataUnknown> made = project->Creation().MakeTopLevel(ciBoxLayout6, -1);
    ASSERT_TRUE(made);
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(
        static_cast<XObj *>(static_cast<XObject *>(made.Get())));
    ASSERT_TRUE(style.m_boxLayout);
    std::vector<XChPosition *> shown = {org.Boxes().at(1), org.Boxes().at(2)};
    for (XChPosition *box : shown)
        project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(box), &style));
    for (XChPosition *box : shown) {
        XPtr<kvxl6::ILSBoxLayout> layout;
        ASSERT_TRUE(dynamic_cast<CPosition *>(box)->GetBoxLayout(&layout, false));
    }
    const std::size_t before = host.backing.conversions.size();
    const QByteArray bytes = saved(*project, 1);
    host.backing.convert = nullptr;
    std::size_t converted = 0;
    for (std::size_t i = before; i < host.backing.conversions.size(); ++i)
        converted += host.backing.conversions[i].toVersion6 ? 0 : 1;

    std::vector<QByteArray> programs;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> boxes; // link kind, layout number
    for (const Record &record : ChartFile(bytes).records) {
        if (record.tag == 0x0023)
            programs.push_back(record.data);
        else if (record.tag == 0x0051)
            boxes.emplace_back(u16(record.data, 2), u16(record.data, 32));
    }
    ASSERT_EQ(programs.size(), 1u) << "the one layout the boxes show";
    EXPECT_EQ(converted, 1u) << "converted once for both boxes";
    const std::vector<XPtr<XObj>> fields = ZTX::DownLevelFieldDefsOf(*project);
    int number = -1;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].Get() == static_cast<XObj *>(surname))
            number = int(i);
    ASSERT_GE(number, 0);
    for (const QByteArray &program : programs) {
        ASSERT_GT(program.size(), 10);
        EXPECT_NE(program.mid(10).indexOf(QByteArray("\x01") + char(number)), -1)
            << "the program shows the surname";
    }
    int naming = 0;
    for (const auto &[kind, layout] : boxes) {
        EXPECT_TRUE(layout == 0 || layout == 0xFFFF) << layout;
        naming += layout == 0 ? 1 : 0;
        if (kind == ZTX::CDownLevelBoxRecords::lkGroupOwned) {
            EXPECT_EQ(layout, 0xFFFF) << "an assistant group names no layout";
        }
    }
    EXPECT_EQ(naming, 2) << "the two boxes name layout 0, the others none";

    // Read back, every box gets the layout it names converted back by the host.
    readBack = emptyProject(host);
    const std::size_t beforeRead = host.backing.conversions.size();
    ASSERT_EQ(readInto(host, *readBack, bytes), prOk);
    std::size_t back = 0;
    for (std::size_t i = beforeRead; i < host.backing.conversions.size(); ++i)
        back += host.backing.conversions[i].toVersion6 ? 1 : 0;
    EXPECT_GT(back, 0u);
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

TEST_F(DownLevelBoxTree, FieldValuesFollowTheFieldListWithTheirTexts)
{
    COrgGenerator &org = generate(12, COrgGenerator::EShape::Organisation, true);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    CPosition *top = org.Boxes().front();
    XPtr<XIterator> defs;
    project->GetFieldDefs(&defs);
    std::vector<XPtr<XObj>> fields;
    XPtr<XObj> next;
    while (defs && defs->Next(next))
        fields.push_back(next);
    ASSERT_GE(fields.size(), 3u);

    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream records(sink.Get());
    ZTX::CDownLevelWriter writer(records, *project, *subChart);
    writer.WriteDownLevelBody();
    ASSERT_TRUE(records.Holds());
    const int entries = writer.FieldList().Count();
    ASSERT_GT(entries, 0);

    // The top box's field group follows its link (number 1) and its fixed records.
    const std::vector<CWalked> walked = walk(sink->bytes);
    std::size_t at = 0;
    while (at < walked.size() && !(walked[at].tag == 0x50 && u16(walked[at].data, 0) == 1))
        ++at;
    ASSERT_LT(at, walked.size());
    while (at < walked.size() && walked[at].tag != 0x4008)
        ++at;
    ASSERT_LT(at, walked.size());
    std::map<int, QByteArray> texts;
    int numbers = 0;
    int current = -1;
    for (++at; at < walked.size() && walked[at].tag != 0x6008; ++at) {
        if (walked[at].tag == 0x11) {
            ASSERT_EQ(walked[at].data.size(), 2) << "16 bits in the first group";
            EXPECT_EQ(u16(walked[at].data, 0), numbers) << "in field-list order";
            current = numbers++;
        } else if (walked[at].tag == 0x60) {
            texts[current] = walked[at].data;
        }
    }
    EXPECT_EQ(numbers, std::min(entries, 30));
    int compared = 0;
    for (const XPtr<XObj> &field : fields) {
        XVariant scratch;
        const XVariant *stored = box_field_value::StoredValueOf(
            static_cast<XChPosition *>(top), field->AsFieldDef(), scratch);
        if (!stored || stored->GetKind() != xvText)
            continue;
        const XVariant &value = *stored;
        const int index = writer.GetFieldIndex(field.Get());
        ASSERT_GE(index, 0);
        QString expected = value.GetText();
        expected.remove(QLatin1Char('\r'));
        expected.remove(QLatin1Char('\n'));
        EXPECT_EQ(texts[index], ZTX::DownLevelNarrowText(expected) + '\0') << index;
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST_F(DownLevelBoxTree, FieldEntriesPastThirtyContinueWithThirtyTwoBitNumbers)
{
    COrgGenerator &org = generate(3, COrgGenerator::EShape::Flat);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    // 29 definitions, the most the layout holds, two of them linked pictures with an entry
    // each besides: 31 entries.
    auto fieldCount = [this]() {
        XPtr<XIterator> all;
        project->GetFieldDefs(&all);
        return all ? int(all->Count()) : 0;
    };
    for (int linked = 0; fieldCount() < 29; ++linked) {
        XPtr<XChFieldDef> made;
        ASSERT_NE(project->NewFieldDef(&made, -1), -1);
        XPropAuto<CFieldDefStyleProp> schema(CFieldDefStyle::mSchema);
        schema.m_schema = linked < 2 ? 0x105 : 0x101;
        project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &schema));
        if (linked < 2) {
            XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
            link.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
            project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &link));
        }
    }
    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream records(sink.Get());
    ZTX::CDownLevelWriter writer(records, *project, *subChart);
    writer.WriteDownLevelBody();
    ASSERT_TRUE(records.Holds());
    ASSERT_EQ(writer.FieldList().Count(), 31);

    // Every box: numbers 0 to 29 in group 0x4008 (16 bits), 30 in group 0x4017 (32 bits).
    const std::vector<CWalked> walked = walk(sink->bytes);
    int boxes = 0;
    for (std::size_t at = 0; at < walked.size(); ++at) {
        if (walked[at].tag != 0x51 || u16(walked[at].data, 2) == 4)
            continue;
        ++boxes;
        std::size_t i = at;
        while (i < walked.size() && walked[i].tag != 0x4008)
            ++i;
        std::vector<std::pair<std::uint16_t, QByteArray>> numbers;
        std::uint16_t group = 0;
        for (; i < walked.size() && walked[i].tag != 0x6017; ++i) {
            if (walked[i].tag == 0x4008 || walked[i].tag == 0x4017)
                group = walked[i].tag;
            if (walked[i].tag == 0x11)
                numbers.emplace_back(group, walked[i].data);
        }
        ASSERT_EQ(numbers.size(), 31u) << "box " << boxes;
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            if (n < 30) {
                EXPECT_EQ(numbers[n].first, 0x4008);
                ASSERT_EQ(numbers[n].second.size(), 2);
                EXPECT_EQ(u16(numbers[n].second, 0), n);
            } else {
                EXPECT_EQ(numbers[n].first, 0x4017);
                ASSERT_EQ(numbers[n].second.size(), 4) << "32 bits, as the reader takes them";
                EXPECT_EQ(u16(numbers[n].second, 0), n);
                EXPECT_EQ(u16(numbers[n].second, 2), 0);
            }
        }
    }
    EXPECT_EQ(boxes, 3);
}

} // namespace kvx::test::DownLevelBoxTreeTest
