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

std::vector<kvx::CPosition *> boxesOf(kvx::CProject &project)
{
    std::vector<kvx::CPosition *> out;
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(&project);
    if (!subChart)
        return out;
    for (const kvx::XPtr<kvx::XChPosition> &box : ZTX::DownLevelBoxesOf(*subChart))
        out.push_back(kvx::CPosition::Of(box.Get()));
    return out;
}

/// The look of the box's connector `id`, as the chart draws it.
kvx::CLineStyle lineOf(kvx::CPosition &box, int id)
{
    kvx::XPropAuto<kvx::CLineStyleProp> line(lookMembers);
    kvx::XPtr<kvx::XObj> connector;
    kvx::CDataUnknown *data = nullptr;
    if (!box.FindConnector(id, &connector) || !connector || !(data = connector->AsDataUnknown()) ||
        !data->GetProp(&line, true))
        line.m_members = 0;
    return line;
}

int setBoxLine(kvx::CProject &project, kvx::CPosition &box, const kvx::CLineStyle &look)
{
    kvx::XPropAuto<kvx::CLineStyleProp> line(look.m_members);
    line.AssignMembers(look);
    return project.ExecuteCommand(kvx::XCommand(static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(&box)),
                                                static_cast<kvx::XProperty *>(&line)));
}

TEST(ConnectorLinesRoundTrip, LinesGivenTheirOwnLooksByCommandsComeBackLookingTheSame)
{
    Organisation org(1500, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    std::vector<kvx::CPosition *> boxes = boxesOf(*org.project);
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
    std::vector<kvx::CPosition *> read = boxesOf(*back.project);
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

} // namespace ConnectorLinesRoundTripTest
