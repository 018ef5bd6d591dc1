// The records of the boxes of an older chart body, read once the box tree stands: the box a
// link selects takes its appearance, border, shadow, options, background picture and its own
// sub-chart; the branch of the box being read its spacing and line shadow; the lines subgroup
// styles the branch's lines by the branch's layout code. Records too short for their fields
// fail the read; the root box comes from the settings group.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartLegacy/BoxGroup.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "LegacyBoxStream.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace kvx::test::LegacyBoxRecordsTest {

using namespace chart_file;
using namespace legacy_boxes;

/// The positions the last read's box group placed, by box number (up to 16).
std::map<int, XPtr<XChPosition>> &placed()
{
    static std::map<int, XPtr<XChPosition>> boxes;
    return boxes;
}

constexpr std::uint16_t captureGroup = probe_group::boxRecords;

class CCaptureGroup final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t tag, std::uint16_t, const char *) override
    {
        ZTX::CBoxGroup *boxes = ZTX::CBoxGroup::Of(reader);
        if (reader.Pass() != 1 || tag != captureGroup || !boxes)
            return;
        for (std::uint16_t number = 0; number < 16; ++number) {
            if (XChPosition *at = boxes->Positions().Find(number))
                placed()[number] = at;
        }
    }
};

const ZTX::CGroupHandlerRegistration captureRegistration(captureGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CCaptureGroup);
});

/// A box header with the boxes per row at 10 (the row layouts' line records count on it).
QByteArray header(std::uint16_t number, std::uint16_t rowSize = 0, std::uint16_t assistants = 0)
{
    ZTX::CFixedRecord fixed = ZTX::CFixedRecord::SelfSized(0x41, 18);
    fixed.Set16(8, number);
    fixed.Set16(10, rowSize);
    fixed.Set16(12, assistants);
    return bytesOf(fixed);
}

/// A branch record with the layout code of the lines at 12 (assistants: at 14).
QByteArray branch(std::uint16_t code, std::uint16_t assistantCode = 0)
{
    return boxBranch(0, 0, code, assistantCode);
}

QByteArray selfSized(std::uint16_t tag, int size, std::initializer_list<std::pair<int, int>> words,
                     std::initializer_list<std::pair<int, std::uint8_t>> bytes = {})
{
    ZTX::CFixedRecord fixed = ZTX::CFixedRecord::SelfSized(tag, size);
    for (const auto &[at, value] : words)
        fixed.Set16(at, std::uint16_t(value));
    for (const auto &[at, value] : bytes)
        fixed.Set8(at, value);
    return bytesOf(fixed);
}

/// Border record 0x53: border code, shape code, pen code, border colour red, blue, green.
QByteArray border(int code, int shape, int pen, std::uint8_t red, std::uint8_t blue,
                  std::uint8_t green)
{
    return selfSized(0x53, 16, {{2, code}, {4, shape}, {8, pen}},
                     {{10, red}, {11, blue}, {12, green}});
}

/// Shadow record 0x92 (box) or 0x93 (branch lines): kind, second and first offsets.
QByteArray shadow(std::uint16_t tag, int kind, int second, int first)
{
    return selfSized(tag, 16, {{2, kind}, {4, second}, {6, first}},
                     {{8, 0x10}, {9, 0x20}, {10, 0x30}});
}

/// Line style record 0x56: pen code, width, the link it styles (0: the branch), colour.
QByteArray lineStyle(int pen, int width, int link)
{
    return selfSized(0x56, 14, {{2, pen}, {4, width}, {6, link}},
                     {{8, 0x10}, {9, 0x20}, {10, 0x30}});
}

/// Arrow record 0x94: arrow code, three lengths, the arrow's end.
QByteArray arrow(int end, int code = 1)
{
    return selfSized(0x94, 14, {{2, code}, {4, 144}, {6, 72}, {8, end}, {10, 36}});
}

/// The link record selecting box `number` with its box record.
QByteArray linked(std::uint16_t number, const CBoxAppearance &look = {})
{
    ZTX::CFixedRecord link = ZTX::CFixedRecord::Plain(0x50, 4);
    link.Set16(0, number);
    return bytesOf(link) + boxAppearance(look);
}

QByteArray lines(const QByteArray &records)
{
    return marker(0x400C) + records + marker(0x600C);
}

constexpr std::int32_t boxSpacingMembers = CSpacingStyle::mTop | CSpacingStyle::mBottom |
                                           CSpacingStyle::mHorizontal | CSpacingStyle::mVertical;

class LegacyBoxRecords : public ::testing::Test
{
protected:
    void TearDown() override
    {
        placed().clear();
        if (project)
            project->ClearHistory(true, true);
    }

    /// Reads `groups` (a box group among them) into a new project; the result.
    int read(const QByteArray &groups)
    {
        placed().clear();
        project = emptyProject(host);
        return readInto(
            host, *project,
            stream(documentRecords(groups + marker(captureGroup) + marker(captureGroup | 0x2000))));
    }

    /// Box 0 with boxes 1 and 2 below; `first` and `second` are the records after each link.
    int readTwo(const QByteArray &first, const QByteArray &second = {},
                const CBoxAppearance &firstLook = {})
    {
        return read(boxGroup(header(0) + branch(0) + linked(1, firstLook) + first + linked(2) +
                             second + header(1) + header(2)));
    }

    static CPosition *at(int number) { return dynamic_cast<CPosition *>(placed()[number].Get()); }

    /// The look of `box` for `members` of property `Id` (the members it answers kept).
    template <class Style, int Id>
    static Style lookOf(CPosition *box, std::int32_t members, const CPropT<Style, Id> *)
    {
        XPropAuto<CPropT<Style, Id>> style(members);
        EXPECT_TRUE(box && box->GetProp(&style, false));
        return Style(style);
    }
    template <class Prop> static auto look(CPosition *box, std::int32_t members)
    {
        return lookOf(box, members, static_cast<const Prop *>(nullptr));
    }

    /// The connectors the records styled, as (box number, role) with their line value and kind:
    /// every box holds its seven from the start, and those whose line is still a new
    /// connector's are left out.
    static std::map<std::pair<int, int>, std::pair<std::int32_t, int>> connectors()
    {
        std::map<std::pair<int, int>, std::pair<std::int32_t, int>> found;
        for (const auto &[number, position] : placed()) {
            auto *box = dynamic_cast<CPosition *>(position.Get());
            for (int role = 0; box && role < 7; ++role) {
                XPtr<XObj> line;
                if (!box->FindConnector(role, &line) || !line)
                    continue;
                auto *connector = dynamic_cast<COnnector *>(line->AsDataUnknown());
                const bool styled =
                    connector && (connector->LineValue() != COnnector::initialLineValue ||
                                  (connector->Flags() & COnnector::flagLineKind) !=
                                      (COnnector::initialFlags & COnnector::flagLineKind));
                if (styled)
                    found[{number, role}] = {connector->LineValue(),
                                             int(connector->Flags() & COnnector::flagLineKind)};
            }
        }
        return found;
    }

    Host host;
    XPtr<CProject> project;
};

TEST_F(LegacyBoxRecords, TheBoxRecordGivesTheBoxItsLayoutFlagsDistancesAndFill)
{
    CBoxAppearance first;
    first.hidden = 1;
    first.autoWidth = 1;
    first.first = 144;
    first.second = -72;
    first.fill[0] = 0x10;
    first.fill[1] = 0x20;
    first.fill[2] = 0x30;
    first.fillCode = 5;
    CBoxAppearance second;
    second.collapsed = 1;
    second.autoHeight = 1;
    second.fillCode = 69;
    ASSERT_EQ(read(boxGroup(header(0) + branch(0) + linked(1, first) + linked(2, second) +
                            header(1) + header(2))),
              prOk);
    ASSERT_TRUE(at(1) && at(2));

    const auto one = look<CPosLayoutProp>(at(1), CPosLayout::AllMembers);
    EXPECT_DOUBLE_EQ(one.m_offset.x, 1.0);
    EXPECT_DOUBLE_EQ(one.m_offset.y, -0.5);
    EXPECT_TRUE(one.HasOption(poHidden));
    EXPECT_TRUE(one.HasOption(poAutoWidth));
    EXPECT_FALSE(one.HasOption(poCollapsed));
    EXPECT_FALSE(one.HasOption(poAutoHeight));
    const auto two = look<CPosLayoutProp>(at(2), CPosLayout::AllMembers);
    EXPECT_TRUE(two.HasOption(poCollapsed));
    EXPECT_TRUE(two.HasOption(poAutoHeight));
    EXPECT_FALSE(two.HasOption(poHidden));

    const auto filled = look<CBoxStyleProp>(at(1), CBoxStyle::mBackground);
    EXPECT_EQ(filled.m_background.m_type, bkSimple);
    EXPECT_EQ(filled.m_background.m_color, 0x203010u) << "colours are stored red, blue, green";
    const auto cleared = look<CBoxStyleProp>(at(2), CBoxStyle::mBackground);
    EXPECT_EQ(cleared.m_background.m_type, bkTransparent) << "fill code 69: no fill";
}

TEST_F(LegacyBoxRecords, BorderShadowAndOptionsGoToTheSelectedBox)
{
    const QByteArray first = border(12, 1, 4, 0x10, 0x20, 0x30) + shadow(0x92, 3, -36, 72) +
                             record(0x87, hex("00 00")) + selfSized(0x9A, 4, {{2, 1}});
    const QByteArray second = border(1, 2, 0, 1, 2, 3) + shadow(0x92, 5, 36, -72);
    ASSERT_EQ(readTwo(first, second), prOk);

    const auto one = look<CBoxStyleProp>(at(1), CBoxStyle::AllMembers);
    EXPECT_EQ(one.m_shape, 2);
    EXPECT_EQ(one.m_borderStyle, 3) << "border code 12";
    EXPECT_EQ(one.m_borderPattern, 0x12001) << "pen code 4: dashed";
    EXPECT_EQ(one.m_borderColor, 0x203010u);
    const auto two = look<CBoxStyleProp>(at(2), CBoxStyle::AllMembers);
    EXPECT_EQ(two.m_shape, 3);
    EXPECT_EQ(two.m_borderStyle, 0) << "no pen: no border";
    EXPECT_EQ(two.m_borderPattern, 0x12000);

    const auto raised = look<CBoxShadowProp>(at(1), CShadowStyle::AllMembers);
    EXPECT_EQ(raised.m_style, 3);
    EXPECT_DOUBLE_EQ(raised.m_offsetX, 0.5);
    EXPECT_DOUBLE_EQ(raised.m_offsetY, 0.25);
    EXPECT_EQ(raised.m_direction, 3) << "only the second offset was negative";
    EXPECT_EQ(raised.m_color, 0x203010u);
    const auto other = look<CBoxShadowProp>(at(2), CShadowStyle::AllMembers);
    EXPECT_EQ(other.m_style, 5);
    EXPECT_DOUBLE_EQ(other.m_offsetX, 0.5);
    EXPECT_EQ(other.m_direction, 1) << "only the first offset was negative";

    const auto options = look<CPosLayoutProp>(at(1), CPosLayout::AllMembers);
    EXPECT_TRUE(options.HasOption(poPictureHidden));
    EXPECT_TRUE(options.HasOption(poOption13));
    EXPECT_FALSE(look<CPosLayoutProp>(at(2), CPosLayout::AllMembers).HasOption(poPictureHidden));
}

TEST_F(LegacyBoxRecords, RecordsWithoutASelectedBoxChangeNothing)
{
    // Before the first link and after the links' group end, the formatting records have no
    // box; the same records after a link style that box.
    const QByteArray styles = border(12, 1, 4, 0x10, 0x20, 0x30) + shadow(0x92, 3, 0, 72);
    const QByteArray boxes = header(0) + branch(0) + styles + marker(0x4007) + linked(1) +
                             linked(2) + marker(0x6007) + styles + header(1) + header(2);
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    for (int number : {1, 2}) {
        EXPECT_NE(look<CBoxStyleProp>(at(number), CBoxStyle::mBorderStyle).m_borderStyle, 3)
            << number;
        EXPECT_NE(look<CBoxShadowProp>(at(number), CShadowStyle::mStyle).m_style, 3) << number;
    }
    ASSERT_EQ(readTwo(QByteArray(), styles), prOk);
    EXPECT_EQ(look<CBoxStyleProp>(at(2), CBoxStyle::mBorderStyle).m_borderStyle, 3);
}

TEST_F(LegacyBoxRecords, SpacingGoesToTheBranchAndTheBoxSizeToTheBox)
{
    // Box 1's records after its link to box 4: the spacing is box 1's branch's, the size box 4's.
    const QByteArray spacing =
        selfSized(0x54, 20, {{6, 288}, {8, 144}, {10, 72}, {12, 36}, {14, 144}, {16, 0}});
    const QByteArray boxes = header(0) + branch(0) + linked(1) + header(1) + branch(0) + linked(4) +
                             spacing + shadow(0x93, 2, 36, 72) + header(4);
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    ASSERT_TRUE(at(1) && at(4));
    const auto branchSpacing =
        look<CSpacingStyleProp>(at(1), CSpacingStyle::mTop | CSpacingStyle::mBottom |
                                           CSpacingStyle::mHorizontal | CSpacingStyle::mVertical);
    EXPECT_DOUBLE_EQ(branchSpacing.m_top, 0.5);
    EXPECT_DOUBLE_EQ(branchSpacing.m_bottom, 0.25);
    EXPECT_DOUBLE_EQ(branchSpacing.m_horizontal, 1.0);
    EXPECT_DOUBLE_EQ(branchSpacing.m_vertical, 0.0);
    const auto size = look<CPosLayoutProp>(at(4), CPosLayout::mBoxSize);
    EXPECT_DOUBLE_EQ(size.m_boxSize.cx, 2.0);
    EXPECT_DOUBLE_EQ(size.m_boxSize.cy, 1.0);
    const auto lineShadow = look<CLineShadowProp>(at(1), CShadowStyle::AllMembers);
    EXPECT_EQ(lineShadow.m_style, 2) << "the branch's line shadow";
    EXPECT_DOUBLE_EQ(lineShadow.m_offsetX, 0.5);
    EXPECT_DOUBLE_EQ(lineShadow.m_offsetY, 0.25);
}

TEST_F(LegacyBoxRecords, AnAssistantsBranchKeepsTheDistancesItHasWhereTheRecordGivesNone)
{
    // Box 1's branch is its assistants' group: the spacing goes to box 1, without the top
    // distance the record gives as 0; the records after it are read all the same.
    const QByteArray spacing =
        selfSized(0x54, 20, {{6, 288}, {8, 144}, {10, 0}, {12, 36}, {14, 144}, {16, 72}});
    CBoxAppearance assistant;
    assistant.kind = 2;
    CBoxAppearance group;
    group.kind = 4;
    const QByteArray boxes = header(0) + branch(0) + linked(1) + header(1, 0, 1) + branch(0) +
                             linked(7, assistant) + spacing + border(12, 1, 4, 1, 2, 3) +
                             linked(8, group) + header(7) + header(8);
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    ASSERT_TRUE(at(1) && at(7));
    const auto kept = look<CSpacingStyleProp>(at(1), boxSpacingMembers);
    EXPECT_EQ(kept.m_members & boxSpacingMembers, boxSpacingMembers);
    EXPECT_DOUBLE_EQ(kept.m_bottom, 0.25);
    EXPECT_DOUBLE_EQ(kept.m_horizontal, 1.0);
    EXPECT_DOUBLE_EQ(kept.m_vertical, 0.5);
    EXPECT_EQ(look<CBoxStyleProp>(at(7), CBoxStyle::mBorderStyle).m_borderStyle, 3)
        << "the border after the spacing is applied";
}

TEST_F(LegacyBoxRecords, TheWholeBranchStylesTheLinesOfItsLayoutCode)
{
    // Layout code 3 with three links: line 2 of links 0 and 1, line 3 of links 2, 1 and 0,
    // then line 0 of the owner; the owner takes the colour and the width, and its pattern
    // goes to each of its connectors.
    const QByteArray boxes = header(0) + branch(0) + linked(1) + header(1) + branch(3) + linked(4) +
                             linked(5) + linked(6) + lines(lineStyle(3, 288, 0)) + header(4) +
                             header(5) + header(6);
    ASSERT_EQ(read(boxGroup(boxes)), prOk);
    const std::int32_t dotted = 0x12002;
    const std::map<std::pair<int, int>, std::pair<std::int32_t, int>> expected = {
        {{4, 2}, {dotted, 2}}, {{5, 2}, {dotted, 2}}, {{6, 3}, {dotted, 2}}, {{5, 3}, {dotted, 2}},
        {{4, 3}, {dotted, 2}}, {{1, 0}, {dotted, 2}}, {{1, 1}, {dotted, 2}}, {{1, 2}, {dotted, 2}},
        {{1, 3}, {dotted, 2}}, {{1, 4}, {dotted, 2}}, {{1, 5}, {dotted, 2}}, {{1, 6}, {dotted, 2}},
    };
    EXPECT_EQ(connectors(), expected);
    const auto owner = look<CLineStyleProp>(at(1), CLineStyle::mColor | CLineStyle::mWidth);
    ASSERT_EQ(owner.m_members & (CLineStyle::mColor | CLineStyle::mWidth),
              CLineStyle::mColor | CLineStyle::mWidth)
        << "the owner's line is applied, not refused as half a look";
    EXPECT_EQ(owner.m_color, 0x203010u);
    EXPECT_DOUBLE_EQ(owner.m_width, 2.0);
}

TEST_F(LegacyBoxRecords, OneLinkStylesTheLinesItsRowLayoutDraws)
{
    struct CCase
    {
        const char *name;
        std::uint16_t code;
        std::uint16_t rowSize;
        int link;
        int pen;
        std::set<std::pair<int, int>> lines; ///< (box number, role)
        std::int32_t value;
        int kind;
    };
    // Boxes 4 to 7 are links 0 to 3 of box 1. The pen of 4 draws lines a new connector does
    // not: the lines a record leaves alone keep a new connector's.
    const CCase cases[] = {
        {"code 2, p 3, h 1: line 1 and line 2 of link 2", 2, 1, 3, 4, {{6, 1}, {6, 2}}, 0x12001, 2},
        {"code 0, p 1, h 0: line 1 of link 0, line 2 of link 0",
         0,
         0,
         1,
         4,
         {{4, 1}, {4, 2}},
         0x12001,
         2},
        {"code 6 skips line 1 and line 2", 6, 1, 2, 4, {}, 0, 0},
        {"no pen: line kind 1 with the solid pen", 2, 1, 3, 0, {{6, 1}, {6, 2}}, 0x12000, 1},
        {"a link past the last: nothing", 2, 1, 9, 4, {}, 0, 0},
    };
    for (const CCase &entry : cases) {
        const QByteArray boxes = header(0) + branch(0) + linked(1) + header(1, entry.rowSize) +
                                 branch(entry.code) + linked(4) + linked(5) + linked(6) +
                                 linked(7) + lines(lineStyle(entry.pen, 72, entry.link)) +
                                 header(4) + header(5) + header(6) + header(7);
        ASSERT_EQ(read(boxGroup(boxes)), prOk) << entry.name;
        std::set<std::pair<int, int>> styled;
        for (const auto &[line, state] : connectors()) {
            styled.insert(line);
            EXPECT_EQ(state, std::make_pair(entry.value, entry.kind)) << entry.name;
        }
        EXPECT_EQ(styled, entry.lines) << entry.name;
        EXPECT_NE(look<CLineStyleProp>(at(1), CLineStyle::mColor).m_color, 0x203010u)
            << entry.name << ": one link leaves the owner's colour";
    }
}

TEST_F(LegacyBoxRecords, AnArrowOfTheFirstEndGoesToTheLineOwner)
{
    for (const int end : {0, 1}) {
        const QByteArray boxes = header(0) + branch(0) + linked(1) + header(1) + branch(0) +
                                 linked(4) + lines(arrow(end)) + header(4);
        ASSERT_EQ(read(boxGroup(boxes)), prOk);
        const auto line = look<CLineStyleProp>(at(1), CLineStyle::mStartArrow);
        if (end == 0) {
            ASSERT_TRUE(line.m_members & CLineStyle::mStartArrow);
            EXPECT_EQ(line.m_startArrow.m_kind, CArrowSpec::akArrow);
            EXPECT_DOUBLE_EQ(line.m_startArrow.m_height, 1.0);
            EXPECT_DOUBLE_EQ(line.m_startArrow.m_length, 0.5);
            EXPECT_DOUBLE_EQ(line.m_startArrow.m_offset, 0.25);
        } else {
            EXPECT_FALSE(line.m_members & CLineStyle::mStartArrow) << "end 1 changes nothing";
        }
    }
    // Outside a lines subgroup there is no owner.
    ASSERT_EQ(read(boxGroup(header(0) + branch(0) + linked(1) + header(1) + branch(0) + linked(4) +
                            arrow(0) + header(4))),
              prOk);
    EXPECT_FALSE(look<CLineStyleProp>(at(1), CLineStyle::mStartArrow).m_members &
                 CLineStyle::mStartArrow);
}

TEST_F(LegacyBoxRecords, AnOwnSubChartIsMadeBelowTheBoxWithTheLooksOfItsSubChart)
{
    // Boxes 1 and 2 have boxes below (a box without one has nothing to show in a sub-chart).
    const QByteArray boxes = header(0) + branch(0) + linked(1) + record(0xA6, hex("01 00")) +
                             linked(2) + record(0xA6, hex("00 00")) + header(1) + branch(0) +
                             linked(4) + header(2) + branch(0) + linked(5) + header(4) + header(5);
    // The sub-chart that holds the boxes has a header text (subtitle 1) from the file.
    const QByteArray titles =
        marker(0x4009) + record(0x26, hex("00 00")) + record(0x60, "Head office") + marker(0x6009);
    ASSERT_EQ(read(titles + boxGroup(boxes)), prOk);
    ASSERT_TRUE(at(1) && at(2));
    XPtr<XChSubChart> own;
    ASSERT_TRUE(at(1)->GetLinkedSubChart(&own) && own) << "box 1 opens a sub-chart";
    XPtr<XChSubChart> none;
    EXPECT_FALSE(at(2)->GetLinkedSubChart(&none) && none) << "a zero flag makes none";

    XPtr<XChSubChart> holding;
    ASSERT_TRUE(at(1)->GetSubChart(&holding) && holding);
    auto *source = dynamic_cast<CSubChart *>(holding->AsDataUnknown());
    auto *made = dynamic_cast<CSubChart *>(own->AsDataUnknown());
    ASSERT_TRUE(source && made);
    ASSERT_NE(source, made);
    int texts = 0;
    for (int mode : {0, 2}) {
        project->Creation().SetDocumentMode(mode);
        for (int number = 1; number <= 6; ++number) {
            XPtr<CSubTitle> from;
            XPtr<CSubTitle> to;
            ASSERT_TRUE(source->GetSubTitle(number, &from) && from);
            ASSERT_TRUE(made->GetSubTitle(number, &to) && to);
            XVariant fromText;
            XVariant toText;
            from->GetValue(fromText);
            to->GetValue(toText);
            EXPECT_EQ(toText.GetText(), fromText.GetText()) << mode << " " << number;
            if (fromText.GetText().contains(QStringLiteral("Head office")))
                ++texts;
        }
    }
    project->Creation().SetDocumentMode(0);
    EXPECT_GT(texts, 0) << "the header text was there to copy";
}

QByteArray longs(std::initializer_list<std::uint32_t> values)
{
    QByteArray out;
    for (std::uint32_t value : values)
        for (int i = 0; i < 4; ++i)
            out.append(char(value >> (8 * i)));
    return out;
}

/// The background table with background 5, a plain fill of red (as a COLORREF 0x0000FF).
QByteArray redBackground()
{
    const QByteArray blob = longs({0, 0, 0, 0x0000FF, 0, 0, 0, 2, 0}) + QByteArray(2, '\0') +
                            longs({1, 0xFFFFFF, 0, 0});
    return marker(0x4016) + marker(0x4020) + record(0xA4, longs({std::uint32_t(blob.size() + 4)})) +
           record(0xA3, longs({5}) + blob) + marker(0x6020) + marker(0x6016);
}

TEST_F(LegacyBoxRecords, ABackgroundPictureOfTheTableFillsTheBox)
{
    // Box 1 names background 5 of the table, box 2 a number the table does not hold.
    const QByteArray boxes = header(0) + branch(0) + linked(1) + record(0xA1, longs({5})) +
                             linked(2) + record(0xA1, longs({9})) + header(1) + header(2);
    ASSERT_EQ(read(redBackground() + boxGroup(boxes)), prOk);
    const auto one = look<CBoxStyleProp>(at(1), CBoxStyle::mBackground);
    EXPECT_EQ(one.m_background.m_type, bkSimple);
    EXPECT_EQ(one.m_background.m_color, 0x0000FFu);
    const auto two = look<CBoxStyleProp>(at(2), CBoxStyle::mBackground);
    EXPECT_EQ(two.m_background.m_type, bkTransparent) << "an unknown number leaves the fill";
}

TEST_F(LegacyBoxRecords, ARecordShortByOneByteFailsTheRead)
{
    // Each record's declared size is its length, one byte short of the fields it is read for.
    const std::pair<std::uint16_t, int> fields[] = {
        {0x51, 36}, {0x53, 13}, {0x54, 18}, {0x92, 15}, {0x93, 15}, {0x9A, 4},
    };
    for (const auto &[tag, size] : fields) {
        QByteArray data(size - 1, '\0');
        data[0] = char(size - 1);
        const QByteArray boxes = header(0) + branch(0) + bytesOf([] {
                                     ZTX::CFixedRecord link = ZTX::CFixedRecord::Plain(0x50, 4);
                                     link.Set16(0, 1);
                                     return link;
                                 }()) +
                                 record(tag, data) + header(1);
        EXPECT_EQ(read(boxGroup(boxes)), prBrokenRecords) << std::hex << tag;
    }
    for (const auto &[tag, size] : {std::pair<std::uint16_t, int>{0x56, 11}, {0x94, 12}}) {
        QByteArray data(size - 1, '\0');
        data[0] = char(size - 1);
        const QByteArray boxes = header(0) + branch(0) + linked(1) + header(1) + branch(0) +
                                 linked(4) + lines(record(tag, data)) + header(4);
        EXPECT_EQ(read(boxGroup(boxes)), prBrokenRecords) << std::hex << tag;
    }
    // Without a box selected (before the first link) a box's records are not read at all.
    for (const auto &[tag, size] : fields) {
        if (tag == 0x51 || tag == 0x93)
            continue; // a box record without its link, a branch that is there
        QByteArray data(size - 1, '\0');
        data[0] = char(size - 1);
        EXPECT_EQ(read(boxGroup(header(0) + branch(0) + record(tag, data) + linked(1) + header(1))),
                  prOk)
            << std::hex << tag;
    }
    // The same records whole are read.
    EXPECT_EQ(readTwo(border(1, 1, 1, 0, 0, 0) + selfSized(0x9A, 4, {{2, 0}})), prOk);
}

TEST_F(LegacyBoxRecords, TheSettingsGroupNamesTheRootBox)
{
    const QByteArray settings = marker(0x4003) + record(0x24, hex("05 00")) + marker(0x6003);
    const QByteArray boxes = header(5) + branch(0) + linked(6) + linked(7) + header(6) + header(7);
    ASSERT_EQ(read(settings + boxGroup(boxes)), prOk);
    ASSERT_TRUE(at(5) && at(6) && at(7));
    EXPECT_EQ(at(5)->GetKind(), CPosition::pkSubChartTop) << "box 5 stands for the top";
    EXPECT_EQ(at(6)->ParentBox(), at(5));
    // A box numbered 0 is the root all the same.
    ASSERT_EQ(read(settings + boxGroup(header(0) + branch(0) + linked(1) + header(1) + header(5))),
              prOk);
    EXPECT_EQ(at(0)->GetKind(), CPosition::pkSubChartTop);
    EXPECT_FALSE(placed().count(5)) << "box 5 is below no box";
}

TEST_F(LegacyBoxRecords, ALabelLayoutIsConvertedByTheHostAndAMissingHostFailsTheRead)
{
    // A label layout of key 7: the box record naming it has the host convert it into a
    // version 6 layout of the box's own.
    const QByteArray fields = marker(0x4005) + marker(0x4008) + record(0x11, hex("01 00")) +
                              marker(0x6008) + marker(0x6005);
    const QByteArray labels = marker(0x400A) +
                              record(0x23, hex("07 00 90 00 70 ff 90 00 90 00 04 01 01 06")) +
                              marker(0x600A);
    CBoxAppearance named;
    named.layoutKey = 7;
    const QByteArray boxes =
        header(0) + branch(0) + linked(1, named) + linked(2) + header(1) + header(2);
    host.backing.conversions.clear();
    ASSERT_EQ(read(fields + labels + boxGroup(boxes)), prOk);
    // The label's layout first; the box designs set at the end of the read then have the host
    // make their own default layouts.
    ASSERT_GE(host.backing.conversions.size(), 1u);
    EXPECT_TRUE(host.backing.conversions[0].toVersion6);
    EXPECT_NE(host.backing.conversions[0].layout5, nullptr) << "the label's version 5 layout";
    EXPECT_NE(host.backing.conversions[0].layout6, nullptr);
    EXPECT_TRUE(look<CL6PosStyleProp>(at(1), CL6PosStyle::mBoxLayout).m_boxLayout)
        << "box 1 has a version 6 layout of its own";

    host.app.backing = nullptr;
    EXPECT_EQ(read(fields + labels + boxGroup(boxes)), prReadFailed);
    EXPECT_EQ(read(fields + labels + boxGroup(header(0) + branch(0) + linked(1) + header(1))), prOk)
        << "a box naming no label layout needs no host";
}

} // namespace kvx::test::LegacyBoxRecordsTest
