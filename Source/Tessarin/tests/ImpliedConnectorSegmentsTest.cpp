// A chart's first layout draws the lines of connectors its boxes only imply without making
// their objects: the boxes keep what the layout writes into them. Step by step (laid out, a
// connector styled by a user's step, that step undone, the project saved and read back) the
// chart and its project equal those of the same organisation whose connectors were all listed
// as objects before the chart was built: every segment's ends, look and hidden flag, and the
// stored bytes. Only a connector a step wrote becomes an object.

#include "ChartTestSupport.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "LaidOutChartSupport.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace kvx::test::ImpliedConnectorSegmentsTest {

constexpr int boxCount = 60;

struct BytesSink final : QY5::IStreamSink
{
    bool WriteBytes(const void *data, long length) override
    {
        bytes.append(static_cast<const char *>(data), length);
        return true;
    }
    QByteArray bytes;
};

/// The project's object stream, without the project record's first bytes (the save's time).
QByteArray storedBytes(CProject &project)
{
    CStdMarkedOverseer overseer(&project);
    BytesSink sink;
    XPtr<QY5::CSaveStorage> storage;
    storage.Assign(new QY5::CSaveStorage(&sink, &overseer, QY5::CStreamTarget()));
    int result = -1;
    EXPECT_TRUE(storage->Save(&result));
    EXPECT_EQ(result, 0);
    return sink.bytes.mid(64);
}

/// `bytes` (a whole stream) read into `project`, emptied first, in one batch.
int readInto(CProject &project, const QByteArray &bytes)
{
    project.BeginBatch();
    project.Clear();
    int result = -1;
    {
        XPtr<QY5::CLoadStorage> storage;
        storage.Assign(new QY5::CLoadStorage(&project));
        QY5::CLoadBuffer buffer;
        buffer.SetBlock(bytes);
        result = QY5::DecodeObjectStream(buffer, *storage);
    }
    project.EndBatch();
    return result;
}

/// An organisation's chart, laid out; with `listed`, every box's connectors were listed as
/// objects before the chart was built.
struct LaidOut
{
    explicit LaidOut(bool listed)
    {
        if (!org.built)
            return;
        if (listed) {
            for (CPosition *box : boxes()) {
                XPtr<XIterator> each;
                box->GetConnectors(&each);
            }
        }
        chart.Init();
    }
    std::vector<CPosition *> boxes() const { return org.generator->RecordBoxesOfEveryChart(); }
    /// How many connectors the boxes hold as objects.
    int madeCount() const
    {
        int made = 0;
        for (CPosition *box : boxes())
            made += CPositionConnectors::CountOf(*box) - CPositionConnectors::ImpliedCount(*box);
        return made;
    }
    /// How many connector objects the boxes hold whose flags a box would not keep for an
    /// implied one: an arrow but the second of id 1, hidden beyond id 3.
    int writtenBeyondRoom() const
    {
        int beyond = 0;
        for (CPosition *box : boxes()) {
            for (int id = 0; id < CPositionConnectors::count; ++id) {
                auto *made = dynamic_cast<XChConnector *>(static_cast<XObj *>(
                    static_cast<XDataUnknown *>(CPositionConnectors::Made(*box, id))));
                if (!made)
                    continue;
                const int arrows = made->GetArrowFlags();
                beyond +=
                    ((arrows & 0x4) || ((arrows & 0x8) && id != 1) || (made->IsHidden() && id > 3))
                        ? 1
                        : 0;
            }
        }
        return beyond;
    }
    /// The first segment of the chart's nodes drawing connector `id`.
    CZTConnectorSegment *firstSegmentOf(int id)
    {
        for (CZTGroupBox *node : laidout::nodesOf(chart, wfHidden))
            for (int i = 0; i < node->SegmentCount(); ++i)
                if (node->SegmentAt(i)->ConnectorRef().Id() == id)
                    return node->SegmentAt(i);
        return nullptr;
    }

    // Bare boxes, by name: a box made in the new chart's design takes its level's line looks
    // when it is made (the add-box command's default format), which writes a pattern into
    // every connector of the box, so that all of them are objects before any layout and none
    // is left implied to be drawn.
    CGeneratedChart org{boxCount, COrgGenerator::EShape::Organisation, false, 11,
                        COrgGenerator::EDesign::Bare};
    CTessarin chart{org.subChart.Get()};
};

/// Every segment of `got` as that of `want`: ends, caps, hidden flag, arrows, look and width.
void expectSameSegments(LaidOut &got, LaidOut &want, const char *why)
{
    const std::vector<CZTGroupBox *> nodes = laidout::nodesOf(got.chart, wfHidden);
    const std::vector<CZTGroupBox *> others = laidout::nodesOf(want.chart, wfHidden);
    ASSERT_EQ(nodes.size(), others.size()) << why;
    int compared = 0;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        ASSERT_EQ(nodes[n]->SegmentCount(), others[n]->SegmentCount()) << why;
        for (int i = 0; i < nodes[n]->SegmentCount(); ++i) {
            CZTConnectorSegment *segment = nodes[n]->SegmentAt(i);
            CZTConnectorSegment *other = others[n]->SegmentAt(i);
            EXPECT_EQ(segment->GetStart().x, other->GetStart().x) << why;
            EXPECT_EQ(segment->GetStart().y, other->GetStart().y) << why;
            EXPECT_EQ(segment->GetEnd().x, other->GetEnd().x) << why;
            EXPECT_EQ(segment->GetEnd().y, other->GetEnd().y) << why;
            EXPECT_EQ(segment->GetStartCap(), other->GetStartCap()) << why;
            EXPECT_EQ(segment->GetEndCap(), other->GetEndCap()) << why;
            EXPECT_EQ(segment->IsHidden(), other->IsHidden()) << why;
            EXPECT_EQ(segment->ConnectorRef().GetArrowFlags(),
                      other->ConnectorRef().GetArrowFlags())
                << why;
            EXPECT_EQ(segment->ConnectorRef().Id(), other->ConnectorRef().Id()) << why;
            EXPECT_EQ(segment->GetLineWidth(), other->GetLineWidth()) << why;
            CLineStyle look(0), otherLook(0);
            segment->GetLineStyle(look);
            other->GetLineStyle(otherLook);
            EXPECT_EQ(look.m_members, otherLook.m_members) << why;
            EXPECT_TRUE(look.EqualMembers(otherLook)) << why;
            ++compared;
        }
    }
    EXPECT_GT(compared, boxCount) << why;
}

/// A user's step giving the line of the first segment drawing connector `id` a dashed
/// pattern (through the connector the segment stands for, as a selected line is styled).
void styleConnector(LaidOut &chart, int id)
{
    CZTConnectorSegment *segment = chart.firstSegmentOf(id);
    ASSERT_NE(segment, nullptr);
    XChConnector *connector = segment->GetConnector();
    ASSERT_NE(connector, nullptr);
    XPropAuto<CLineStyleProp> line(CLineStyle::mPattern);
    line.m_pattern = lsDashed;
    CDoingScope step(chart.org.project.Get());
    connector->AsDataUnknown()->SetProp(&line);
}

TEST(ImpliedConnectorSegments, AChartDrawsImpliedConnectorsAsItDrawsTheirObjects)
{
    LaidOut implied(false);
    LaidOut listed(true);
    ASSERT_TRUE(implied.org.built && listed.org.built);
    const int allConnectors = CPositionConnectors::count * int(implied.boxes().size());
    ASSERT_EQ(listed.madeCount(), allConnectors);

    struct Step
    {
        const char *what;
        std::function<void(LaidOut &)> apply;
        /// How many connector objects the implied chart's boxes hold after the step beyond
        /// those the layout wrote more into than a box keeps.
        int made;
    };
    const Step steps[] = {
        {"laid out", [](LaidOut &) {}, 0},
        {"a connector styled, laid out again",
         [](LaidOut &chart) {
             styleConnector(chart, 1);
             chart.chart.Outline().LayOutOutline(nullptr);
         },
         1},
        {"the styling undone, laid out again",
         [](LaidOut &chart) {
             ASSERT_EQ(chart.org.project->UndoRedo(-1), 0);
             chart.chart.Outline().LayOutOutline(nullptr);
         },
         1},
    };
    int laidOutBeyond = -1;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(implied);
        step.apply(listed);
        if (laidOutBeyond < 0) {
            laidOutBeyond = implied.writtenBeyondRoom();
            EXPECT_EQ(implied.madeCount(), laidOutBeyond)
                << "a layout makes only the connectors it writes more into than a box keeps";
            EXPECT_LT(laidOutBeyond, int(implied.boxes().size()) / 4);
        }
        EXPECT_EQ(implied.madeCount(), laidOutBeyond + step.made)
            << "only a connector written is an object";
        EXPECT_EQ(listed.madeCount(), allConnectors);
        expectSameSegments(implied, listed, step.what);
        EXPECT_TRUE(storedBytes(*implied.org.project) == storedBytes(*listed.org.project))
            << "the same stored bytes";
        EXPECT_EQ(implied.madeCount(), laidOutBeyond + step.made) << "saving made no connector";
    }

    // Asked for as objects, the connectors hold what the layouts wrote into them.
    const std::vector<CZTGroupBox *> nodes = laidout::nodesOf(implied.chart, wfHidden);
    const std::vector<CZTGroupBox *> others = laidout::nodesOf(listed.chart, wfHidden);
    ASSERT_EQ(nodes.size(), others.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        ASSERT_EQ(nodes[n]->SegmentCount(), others[n]->SegmentCount());
        for (int i = 0; i < nodes[n]->SegmentCount(); ++i) {
            XChConnector *made = nodes[n]->SegmentAt(i)->GetConnector();
            XChConnector *other = others[n]->SegmentAt(i)->GetConnector();
            ASSERT_EQ(made == nullptr, other == nullptr);
            if (!made)
                continue;
            EXPECT_EQ(made->IsHidden(), other->IsHidden());
            EXPECT_EQ(made->GetArrowFlags(), other->GetArrowFlags());
        }
    }
    EXPECT_GT(implied.madeCount(), int(implied.boxes().size()) / 2);
    EXPECT_TRUE(storedBytes(*implied.org.project) == storedBytes(*listed.org.project))
        << "the same stored bytes once made";

    // Read back into projects of their own, both store the same bytes again.
    QByteArray again[2];
    LaidOut *const charts[2] = {&implied, &listed};
    for (int c = 0; c < 2; ++c) {
        CStdMarkedOverseer overseer(charts[c]->org.project.Get());
        BytesSink sink;
        {
            XPtr<QY5::CSaveStorage> storage;
            storage.Assign(new QY5::CSaveStorage(&sink, &overseer, QY5::CStreamTarget()));
            int result = -1;
            ASSERT_TRUE(storage->Save(&result));
        }
        XPtr<CProject> reopened = CProject::MakeProject();
        reopened->Attach();
        ASSERT_EQ(readInto(*reopened, sink.bytes), 0);
        again[c] = storedBytes(*reopened);
        reopened->ClearHistory(true, true);
        reopened->Detach();
    }
    EXPECT_FALSE(again[0].isEmpty());
    EXPECT_TRUE(again[0] == again[1]) << "read back and stored again";
}

} // namespace kvx::test::ImpliedConnectorSegmentsTest
