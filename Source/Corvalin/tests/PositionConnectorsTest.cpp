// The reporting-line pieces of boxes: every box that joins its chart through an edit holds its
// seven connectors (ids 0 to 6) from the edit's own step on, so that undo takes them away with
// the box and redo brings the same ones back, once; a new clone takes its partner's connector
// fields; and a chart file saved and opened again holds each box's connectors once, with what
// was stored for them.

#include "ChartFileFixture.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::PositionConnectorsTest {

const std::vector<int> allIds{0, 1, 2, 3, 4, 5, 6};

/// The ids of the connectors `box` holds, in the order it lists them; each must name the box
/// as its own.
std::vector<int> ConnectorIds(CPosition &box)
{
    std::vector<int> ids;
    XPtr<XIterator> each;
    box.GetConnectors(&each);
    XPtr<XObj> next;
    while (each && each->Next(next)) {
        auto *connector = next ? dynamic_cast<COnnector *>(next->AsDataUnknown()) : nullptr;
        if (!connector) {
            ids.push_back(-100);
            continue;
        }
        EXPECT_EQ(connector->OwnBox(), &box) << "connector " << connector->GetId();
        ids.push_back(connector->GetId());
    }
    return ids;
}

COnnector *ConnectorOf(CPosition &box, int id)
{
    XPtr<XObj> found;
    return box.FindConnector(id, &found) && found
               ? dynamic_cast<COnnector *>(found->AsDataUnknown())
               : nullptr;
}

/// Every box below `box` (group boxes too), depth first.
void Collect(CPosition *box, std::vector<CPosition *> &out)
{
    if (!box)
        return;
    for (const XPtr<CPosition> &child : box->Children()) {
        out.push_back(child.Get());
        Collect(child.Get(), out);
    }
    if (CPosition *coManager = box->CoManagerBox();
        coManager && std::find(out.begin(), out.end(), coManager) == out.end()) {
        out.push_back(coManager);
        Collect(coManager, out);
    }
}

class PositionConnectors : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 30);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    /// Every box of every chart below the charts' roots.
    std::vector<CPosition *> EveryBox() const
    {
        std::vector<CPosition *> boxes;
        for (CDataUnknown *chart : generator->Charts())
            Collect(COrgGenerator::RootOf(chart), boxes);
        return boxes;
    }

    std::unique_ptr<COrgGenerator> generator;
};

TEST_F(PositionConnectors, EveryBoxOfAGeneratedOrganisationHoldsItsSevenConnectors)
{
    const std::vector<CPosition *> boxes = EveryBox();
    ASSERT_GE(boxes.size(), 60u) << "30 record boxes in each of two charts";
    int groups = 0;
    for (CPosition *box : boxes) {
        SCOPED_TRACE("box " + std::to_string(box->GetId()) + " of kind " +
                     std::to_string(box->GetKind()));
        groups += box->GetKind() == CPosition::pkGroupBox;
        EXPECT_EQ(ConnectorIds(*box), allIds);
        const COnnector *line = ConnectorOf(*box, 1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Flags(), COnnector::initialFlags);
        EXPECT_EQ(line->LineValue(), COnnector::initialLineValue);
    }
    EXPECT_GT(groups, 0) << "the assistants' groups are boxes too";
}

TEST_F(PositionConnectors, ABoxAddedByAnEditHoldsItsConnectorsUndoTakesThemAndRedoBringsThemBack)
{
    struct Row
    {
        const char *edit;
        std::function<bool(CPosition &, XPtr<XChPosition> *)> run;
    };
    const Row rows[] = {
        {"subordinate",
         [](CPosition &at, auto *out) { return at.AddBox(CPosition::awSubordinate, out); }},
        {"right co-worker",
         [](CPosition &at, auto *out) { return at.AddBox(CPosition::awRightCoWorker, out); }},
        {"assistant",
         [](CPosition &at, auto *out) { return at.AddBox(CPosition::awAssistant, out); }},
        {"manager", [](CPosition &at, auto *out) { return at.AddBox(CPosition::awManager, out); }},
        {"assistant group", [](CPosition &at, auto *out) { return at.AddGroup(out, true); }},
        {"demote group", [](CPosition &at, auto *out) { return at.AddGroup(out, false); }},
    };
    CPosition *anchor = generator->Boxes().at(3);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.edit);
        XPtr<XChPosition> made;
        {
            CDoingScope step(&Project());
            ASSERT_TRUE(row.run(*anchor, &made));
        }
        XPtr<CPosition> box(dynamic_cast<CPosition *>(made.Get()));
        ASSERT_TRUE(box);
        // The edit is repeated in the second chart: the twin holds its own.
        CPosition *twin = box->FindTwin(generator->Charts().back());
        ASSERT_TRUE(twin && twin != box.Get());
        XPtr<CPosition> heldTwin(twin);
        EXPECT_EQ(ConnectorIds(*box), allIds);
        EXPECT_EQ(ConnectorIds(*twin), allIds);
        std::vector<XPtr<CDataUnknown>> pieces;
        for (int id : allIds) {
            COnnector *piece = ConnectorOf(*box, id);
            ASSERT_NE(piece, nullptr) << "connector " << id;
            pieces.emplace_back(piece);
        }

        ASSERT_EQ(Project().UndoRedo(-1), 0);
        EXPECT_TRUE(box->IsDeleted());
        EXPECT_TRUE(ConnectorIds(*box).empty()) << "undo takes the connectors with the box";
        EXPECT_TRUE(ConnectorIds(*twin).empty());
        for (const XPtr<CDataUnknown> &piece : pieces)
            EXPECT_TRUE(piece->IsDeleted()) << "connector " << piece->GetId();

        ASSERT_EQ(Project().UndoRedo(1), 0);
        EXPECT_FALSE(box->IsDeleted());
        EXPECT_EQ(ConnectorIds(*box), allIds) << "redo brings them back, once";
        EXPECT_EQ(ConnectorIds(*twin), allIds);
        for (int id : allIds)
            EXPECT_EQ(ConnectorOf(*box, id), pieces[std::size_t(id)].Get()) << "the same connector";
        ASSERT_EQ(Project().UndoRedo(-1), 0);
    }
}

TEST_F(PositionConnectors, ANewCloneTakesItsPartnersConnectorFields)
{
    CPosition *partner = generator->Boxes().at(2);
    // The partner's lines edited piece by piece: a line kind and a line value of their own.
    {
        CDoingScope step(&Project());
        for (int id : allIds) {
            COnnector *connector = ConnectorOf(*partner, id);
            ASSERT_NE(connector, nullptr) << id;
            const std::uint32_t kind = 1 + std::uint32_t(id % 3);
            const std::int32_t value = 0x20000 + id;
            connector->ExchAttr(COnnector::tagFlags, &kind, 0);
            connector->ExchAttr(COnnector::tagLineValue, &value, 0);
        }
    }
    XPtr<XChSubChart> subChart;
    {
        CDoingScope step(&Project());
        ASSERT_TRUE(partner->CreateSubChart(&subChart, false));
    }
    CPosition *clone = partner->Partner();
    ASSERT_NE(clone, nullptr) << "the branch's sub-chart is headed by a clone";
    EXPECT_EQ(ConnectorIds(*clone), allIds);
    for (int id : allIds) {
        SCOPED_TRACE(id);
        const COnnector *own = ConnectorOf(*clone, id);
        const COnnector *from = ConnectorOf(*partner, id);
        ASSERT_TRUE(own && from && own != from);
        EXPECT_EQ(own->Flags() & COnnector::flagLineKind, 1 + std::uint32_t(id % 3));
        EXPECT_EQ(own->LineValue(), 0x20000 + id);
    }
}

// A box's line look is its own: its connectors take the pattern and the line kind, and none of
// it goes on to the box above through them (the root above the top box has no line to take it).
TEST_F(PositionConnectors, ALineLookGivenToABoxLeavesTheBoxAboveAsItWas)
{
    for (CPosition *box : {generator->Boxes().front(), generator->Boxes().at(4)}) {
        SCOPED_TRACE("box " + std::to_string(box->GetId()));
        CPosition *above = box->ParentBox();
        ASSERT_NE(above, nullptr);
        CDataUnknown *aboveLine = above->Format(CPosition::fsLine);
        XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mColor |
                                       CLineStyle::mWidth);
        line.m_pattern = 3;
        line.m_color = 0x0000FF;
        line.m_width = 0.04;
        ASSERT_EQ(Project().ExecuteCommand(XCommand(box, &line)), 0);
        EXPECT_EQ(above->Format(CPosition::fsLine), aboveLine) << "the box above keeps its line";
        XPropAuto<CLineStyleProp> read(CLineStyle::mColor | CLineStyle::mWidth);
        ASSERT_TRUE(box->GetProp(&read, false));
        EXPECT_EQ(read.m_color, 0x0000FFu);
        EXPECT_DOUBLE_EQ(read.m_width, 0.04);
        for (int id : allIds) {
            const COnnector *connector = ConnectorOf(*box, id);
            ASSERT_NE(connector, nullptr);
            EXPECT_EQ(connector->LineValue(), 3) << "connector " << id;
        }
    }
}

// The chart file and the viewer file each bring the boxes' connectors back once: the reader
// finds the connectors a box made when it joined its chart and gives them the stored fields.
TEST(PositionConnectorsInFiles, AFileReadBackHoldsEveryBoxsConnectorsOnceWithWhatWasStored)
{
    using namespace chart_file;
    Host host;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
    XPtr<CProject> project;
    project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(project);
    auto generator = std::make_unique<COrgGenerator>(*project, 20);
    ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    // One box's incoming line gets a kind and a value of its own, as an edit of its line.
    CPosition *marked = generator->Boxes().at(1);
    const int markedId = marked->GetId();
    constexpr std::uint32_t kind = 3;
    constexpr std::int32_t value = 0x30303;
    {
        CDoingScope step(project.Get());
        COnnector *line = ConnectorOf(*marked, 1);
        ASSERT_NE(line, nullptr);
        line->ExchAttr(COnnector::tagFlags, &kind, 0);
        line->ExchAttr(COnnector::tagLineValue, &value, 0);
    }
    const std::size_t boxCount = [&] {
        std::vector<CPosition *> boxes;
        for (CDataUnknown *chart : generator->Charts())
            Collect(COrgGenerator::RootOf(chart), boxes);
        return boxes.size();
    }();
    generator.reset();

    struct Route
    {
        const char *name;
        int code;
        const char *extension;
    };
    for (const Route &route : {Route{"chart file", ftCurrentChart, "ztx"},
                               Route{"viewer file", ftCurrentViewer, "qyv"}}) {
        SCOPED_TRACE(route.name);
        const std::wstring path =
            folder.filePath(QStringLiteral("lines.") + QString::fromLatin1(route.extension))
                .toStdWString();
        ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()), path.c_str(),
                                   route.code, false),
                  0);
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, -1), 0);
        XPtr<CProject> opened;
        opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(opened);
        std::vector<CPosition *> boxes;
        XPtr<XIterator> scenarios;
        opened->GetScenarios(&scenarios);
        XPtr<XObj> scenario;
        while (scenarios && scenarios->Next(scenario)) {
            XPtr<XChScenario> typed(scenario.Get());
            XPtr<XIterator> charts;
            if (typed)
                typed->GetCharts(&charts);
            XPtr<XObj> chart;
            while (charts && charts->Next(chart))
                Collect(COrgGenerator::RootOf(chart->AsDataUnknown()), boxes);
        }
        EXPECT_EQ(boxes.size(), boxCount);
        int markedSeen = 0;
        for (CPosition *box : boxes) {
            SCOPED_TRACE("box " + std::to_string(box->GetId()));
            EXPECT_EQ(ConnectorIds(*box), allIds);
            const COnnector *line = ConnectorOf(*box, 1);
            ASSERT_NE(line, nullptr);
            const bool isMarked = box->GetId() == markedId && ++markedSeen == 1;
            EXPECT_EQ(line->Flags() & COnnector::flagLineKind,
                      isMarked ? kind : COnnector::initialFlags);
            EXPECT_EQ(line->LineValue(), isMarked ? value : COnnector::initialLineValue);
        }
        EXPECT_GE(markedSeen, 1);
        EXPECT_TRUE(opened->Steps().History().UndoList().empty());
        opened->ClearHistory(true, true);
    }
    project->ClearHistory(true, true);
}

} // namespace kvx::test::PositionConnectorsTest
