// A generated organisation whose boxes' lines were given looks of their own by the engine's
// line command (dashed and coloured, or solid and wider: the line out of the box to its
// subordinates, the pen of its line in) comes back from its document with each reporting line
// looking as it did; the boxes left alone gain no line look of their own.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ConnectorLinesRoundTripTest {

using namespace ZTML::test;

/// The connectors of a box's line in from its manager and out to its subordinates.
constexpr int lineIn = 1;
constexpr int lineOut = 0;

constexpr std::int32_t lookMembers =
    kvx::CLineStyle::mPattern | kvx::CLineStyle::mColor | kvx::CLineStyle::mWidth;

/// The look `Prop` of the box's connector `id` (its `members`), as the chart draws it.
template <class Prop>
kvx::XPropAuto<Prop> connectorLookOf(kvx::CPosition &box, int id, std::int32_t members)
{
    kvx::XPropAuto<Prop> look(members);
    kvx::XPtr<kvx::XObj> connector;
    kvx::CDataUnknown *data = nullptr;
    if (!box.FindConnector(id, &connector) || !connector || !(data = connector->AsDataUnknown()) ||
        !data->GetProp(&look, true))
        look.m_members = 0;
    return look;
}

/// Gives the box the look `Prop` (`look`'s members) by the project's command.
template <class Prop, class Style>
int setBoxLook(kvx::CProject &project, kvx::CPosition &box, const Style &look)
{
    kvx::XPropAuto<Prop> prop(look.m_members);
    prop.AssignMembers(look);
    return project.ExecuteCommand(kvx::XCommand(static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(&box)),
                                                static_cast<kvx::XProperty *>(&prop)));
}

/// The look of the box's connector `id`, as the chart draws it.
kvx::CLineStyle lineOf(kvx::CPosition &box, int id)
{
    return connectorLookOf<kvx::CLineStyleProp>(box, id, lookMembers);
}

int setBoxLine(kvx::CProject &project, kvx::CPosition &box, const kvx::CLineStyle &look)
{
    return setBoxLook<kvx::CLineStyleProp>(project, box, look);
}

TEST(ConnectorLinesRoundTrip, LinesGivenTheirOwnLooksByCommandsComeBackLookingTheSame)
{
    Organisation org(1500, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    std::vector<kvx::CPosition *> boxes = DocumentBoxesOf(*org.project);
    ASSERT_GT(boxes.size(), 1000u);
    kvx::CLineStyle dashed(lookMembers);
    dashed.m_pattern = kvx::lsDashed;
    dashed.m_color = 0x0000c0u;
    dashed.m_width = 2.0 / 72.0;
    kvx::CLineStyle wide(lookMembers);
    wide.m_pattern = kvx::lsSolid;
    wide.m_color = 0x008000u;
    wide.m_width = 4.0 / 72.0;
    int given = 0;
    for (std::size_t at = 1; at < boxes.size(); ++at) {
        if (at % 9 == 4) {
            ASSERT_EQ(setBoxLine(*org.project, *boxes[at], dashed), 0) << at;
            ++given;
        }
        if (at % 11 == 3 && at % 9 != 4) {
            ASSERT_EQ(setBoxLine(*org.project, *boxes[at], wide), 0) << at;
            ++given;
        }
    }
    org.project->ClearHistory(true, true);
    ASSERT_GT(given, 150);
    // The box's line draws its line out, and the line in of the boxes below it.
    ASSERT_TRUE(lineOf(*boxes[4], lineOut).EqualMembers(dashed));
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    std::vector<kvx::CPosition *> read = DocumentBoxesOf(*back.project);
    ASSERT_EQ(read.size(), boxes.size());
    std::string wrong;
    int wrongCount = 0;
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        if (!boxes[at]->Format(kvx::CPosition::fsLine) && read[at]->Format(kvx::CPosition::fsLine) &&
            ++wrongCount <= 10)
            wrong += "box " + std::to_string(at) + " gained a line look\n";
        for (const int id : {lineIn, lineOut}) {
            const kvx::CLineStyle was = lineOf(*boxes[at], id);
            const kvx::CLineStyle is = lineOf(*read[at], id);
            if ((was.m_members != is.m_members || !was.EqualMembers(is)) && ++wrongCount <= 10)
                wrong += "box " + std::to_string(at) + " connector " + std::to_string(id) + " pattern " +
                         std::to_string(was.m_pattern) + "/" + std::to_string(is.m_pattern) + " width " +
                         std::to_string(was.m_width) + "/" + std::to_string(is.m_width) + "\n";
        }
    }
    EXPECT_EQ(wrongCount, 0) << wrong;
}

/// The arrow heads of the box's own line (the head of the line in at the box, the head of the
/// line out at the box), as the chart draws them.
kvx::CLineStyle arrowsOf(kvx::CPosition &box)
{
    kvx::XPropAuto<kvx::CLineStyleProp> line(kvx::CLineStyle::mStartArrow | kvx::CLineStyle::mEndArrow);
    if (!box.GetProp(&line, true))
        line.m_members = 0;
    return line;
}

/// The shadow of the box's connector `id`, as the chart draws it.
kvx::CShadowStyle shadowOf(kvx::CPosition &box, int id)
{
    return connectorLookOf<kvx::CLineShadowProp>(box, id, kvx::CShadowStyle::AllMembers);
}

int setBoxShadow(kvx::CProject &project, kvx::CPosition &box, const kvx::CShadowStyle &look)
{
    return setBoxLook<kvx::CLineShadowProp>(project, box, look);
}

/// Whether a head comes back: the document carries whether a line end has a head and its
/// sizes, not which of the two kinds of head it is (a square head reads back as an arrow).
bool sameArrow(const kvx::CArrowSpec &was, const kvx::CArrowSpec &is)
{
    if ((was.m_kind == kvx::CArrowSpec::akNone) != (is.m_kind == kvx::CArrowSpec::akNone))
        return false;
    return was.m_kind == kvx::CArrowSpec::akNone ||
           (float(was.m_height) == float(is.m_height) && float(was.m_length) == float(is.m_length) &&
            float(was.m_offset) == float(is.m_offset));
}

TEST(ConnectorLinesRoundTrip, ArrowHeadsAndShadowsOfTheReportingLinesComeBack)
{
    Organisation org(600, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    std::vector<kvx::CPosition *> boxes = DocumentBoxesOf(*org.project);
    ASSERT_GT(boxes.size(), 400u);
    kvx::CArrowSpec arrow;
    arrow.m_kind = kvx::CArrowSpec::akArrow;
    arrow.m_height = 0.125;
    arrow.m_length = 0.1875;
    kvx::CArrowSpec square;
    square.m_kind = kvx::CArrowSpec::akSquare;
    square.m_height = 0.0625;
    square.m_length = 0.0625;
    // The heads at the box: the line in ends in an arrow, the line out starts with a square.
    struct Heads
    {
        const char *what;
        std::int32_t members;
    };
    const Heads heads[] = {
        {"line in", kvx::CLineStyle::mStartArrow},
        {"line out", kvx::CLineStyle::mEndArrow},
        {"both", kvx::CLineStyle::mStartArrow | kvx::CLineStyle::mEndArrow},
    };
    kvx::CShadowStyle drop(kvx::CShadowStyle::AllMembers);
    drop.m_style = kvx::ssDrop;
    drop.m_offsetX = 0.03125;
    drop.m_offsetY = 0.03125;
    drop.m_color = 0x808080u;
    int given = 0;
    for (std::size_t at = 1; at < boxes.size(); ++at) {
        if (at % 7 == 2) {
            const Heads &row = heads[(at / 7) % std::size(heads)];
            kvx::CLineStyle look(row.members);
            look.m_startArrow = arrow;
            look.m_endArrow = square;
            ASSERT_EQ(setBoxLine(*org.project, *boxes[at], look), 0) << row.what;
            ++given;
        }
        if (at % 5 == 3) {
            ASSERT_EQ(setBoxShadow(*org.project, *boxes[at], drop), 0) << at;
            ++given;
        }
    }
    org.project->ClearHistory(true, true);
    ASSERT_GT(given, 150);
    ASSERT_EQ(arrowsOf(*boxes[2]).m_startArrow.m_kind, kvx::CArrowSpec::akArrow);
    ASSERT_EQ(shadowOf(*boxes[3], lineOut).m_style, kvx::ssDrop);
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    std::vector<kvx::CPosition *> read = DocumentBoxesOf(*back.project);
    ASSERT_EQ(read.size(), boxes.size());
    std::string wrong;
    int wrongCount = 0;
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        // A box left alone gains no head or shadow of its own.
        for (const auto format : {kvx::CPosition::fsStartArrow, kvx::CPosition::fsEndArrow,
                                  kvx::CPosition::fsLineShadow})
            if (!boxes[at]->Format(format) && read[at]->Format(format) && ++wrongCount <= 10)
                wrong += "box " + std::to_string(at) + " gained format " + std::to_string(int(format)) + "\n";
        const kvx::CLineStyle was = arrowsOf(*boxes[at]);
        const kvx::CLineStyle is = arrowsOf(*read[at]);
        if ((!sameArrow(was.m_startArrow, is.m_startArrow) || !sameArrow(was.m_endArrow, is.m_endArrow)) &&
            ++wrongCount <= 10)
            wrong += "box " + std::to_string(at) + " heads " + std::to_string(was.m_startArrow.m_kind) + "," +
                     std::to_string(was.m_endArrow.m_kind) + "/" + std::to_string(is.m_startArrow.m_kind) + "," +
                     std::to_string(is.m_endArrow.m_kind) + "\n";
        for (const int id : {lineIn, lineOut}) {
            const kvx::CShadowStyle had = shadowOf(*boxes[at], id);
            const kvx::CShadowStyle has = shadowOf(*read[at], id);
            if (had.m_style != has.m_style || (had.m_style != kvx::ssNone && !had.EqualMembers(has))) {
                if (++wrongCount <= 10)
                    wrong += "box " + std::to_string(at) + " connector " + std::to_string(id) + " shadow " +
                             std::to_string(had.m_style) + "/" + std::to_string(has.m_style) + "\n";
            }
        }
    }
    EXPECT_EQ(wrongCount, 0) << wrong;
    // Written again, the read chart's branches and hierarchy are the same bytes.
    const QByteArray again = WrittenDocument(*back.project);
    for (const char *section : {"<ztml:branches>", "<ztml:hierarchy>", "<ztml:lines>", "<ztml:arrows>", "<ztml:shadows>"}) {
        const auto part = [section](const QByteArray &document) {
            const qsizetype from = document.indexOf(section);
            QByteArray close(section);
            close.insert(1, '/');
            const qsizetype to = document.indexOf(close, from);
            return from < 0 || to < 0 ? QByteArray() : document.mid(from, to - from);
        };
        EXPECT_TRUE(part(bytes) == part(again)) << section;
    }
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
}

} // namespace ConnectorLinesRoundTripTest
