// The outline of what is dragged out of a chart view: the boxes' highlight rectangles and
// their union, the archive form read back byte for byte, the seeds of its fuzzer replayed
// (damaged outlines and marks read as nothing), the displacement snapped to the grid (0.3 of a
// step back to the node, 0.6 on to the next), an outline of floating objects held inside the
// chart where boxes are not, and the outline drawn twice at one place gone again.

#include "DesignedViewFixture.h"

#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "ZentrelClient/Clipboard/CutMarker.h"
#include "ZentrelClient/Clipboard/SelTrace.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kvx::test::ClipboardTraceTest {

/// The seeds of the outline's fuzzer, by file name.
std::map<QString, QByteArray> fuzzSeeds()
{
    std::map<QString, QByteArray> seeds;
    const QDir folder(
        QDir::cleanPath(QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/SelectionTraceFuzzer")));
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds[name] = file.readAll();
    }
    return seeds;
}

/// Three boxes the view shows, as its box elements, into `boxes`.
void threeShownBoxes(CZentrelView &view, COrgModel &org, CZTBoxList &boxes)
{
    for (CPosition *position : org.generator->Boxes()) {
        if (boxes.GetCount() == 3)
            break;
        auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(&view, position));
        if (box && !dynamic_cast<CZTMRBInnerBox *>(box))
            boxes.AddTail(box);
    }
}

class ClipboardTrace : public CDesignedEditViewTest
{};

TEST_F(ClipboardTrace, BoxesGiveTheirHighlightRectanglesAndTheArchiveReadsBackByteForByte)
{
    CZTBoxList boxes;
    threeShownBoxes(*view, org, boxes);
    ASSERT_EQ(boxes.GetCount(), 3);
    CSelTrace trace(boxes, false);
    ASSERT_EQ(trace.Traces().size(), 3u);
    EXPECT_TRUE(trace.IsFromBoxes());
    QRectF united;
    int at = 0;
    for (CZTBox *box : boxes) {
        const CDRect expected = CZTBoxRects(*box).GetHighlightRect();
        const CObjTrace &outline = *trace.Traces()[at++];
        EXPECT_EQ(outline.Kind(), CObjTrace::kRectangle);
        EXPECT_EQ(outline.Rect(), expected);
        EXPECT_FALSE(expected.IsEmpty()) << "a shown box has an outline";
        united = united.isNull() ? QRectF(QPointF(expected.left, expected.top),
                                          QPointF(expected.right, expected.bottom))
                                 : united.united(QRectF(QPointF(expected.left, expected.top),
                                                        QPointF(expected.right, expected.bottom)));
    }
    const CDRect &bounds = trace.Bounds();
    EXPECT_DOUBLE_EQ(bounds.left, united.left());
    EXPECT_DOUBLE_EQ(bounds.top, united.top());
    EXPECT_DOUBLE_EQ(bounds.right, united.right());
    EXPECT_DOUBLE_EQ(bounds.bottom, united.bottom());

    trace.SetAnchor(CDPoint(bounds.left + 0.25, bounds.top + 0.125));
    const QByteArray bytes = trace.ToBytes();
    // Six doubles and the flag, the short count, the class's first naming, three outlines.
    EXPECT_EQ(bytes.size(), 52 + 2 + (6 + 9) + 3 * CObjTrace::kArchiveSize + 2 * 2);
    EXPECT_EQ(bytes.mid(54, 15), QByteArray("\xff\xff\x00\x00\x09\x00" "CObjTrace", 15));
    std::unique_ptr<CSelTrace> read = CSelTrace::FromBytes(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ToBytes(), bytes);
    EXPECT_EQ(read->Anchor(), trace.Anchor());
    ASSERT_EQ(read->Traces().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(*read->Traces()[i], *trace.Traces()[i]);
    EXPECT_TRUE(read->IsFromBoxes());
}

TEST_F(ClipboardTrace, EveryTruncationAndEveryCountPastTheBytesReadsAsNothing)
{
    CZTBoxList boxes;
    threeShownBoxes(*view, org, boxes);
    CSelTrace trace(boxes, false);
    const QByteArray bytes = trace.ToBytes();
    for (qsizetype length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(CSelTrace::FromBytes(bytes.left(length)), nullptr) << length;
    EXPECT_EQ(CSelTrace::FromBytes(bytes + QByteArray(1, '\0')), nullptr) << "bytes after it";
    QByteArray counted = bytes;
    for (std::uint16_t count : {std::uint16_t(4), std::uint16_t(0x7FFF), std::uint16_t(0xFFFE)}) {
        counted[52] = char(count & 0xFF);
        counted[53] = char(count >> 8);
        EXPECT_EQ(CSelTrace::FromBytes(counted), nullptr) << count;
    }
    // The long form of the count: the largest count is refused before anything is made for it.
    QByteArray huge = bytes.left(52) + QByteArray("\xff\xff\xff\xff\xff\xff", 6) + bytes.mid(54);
    EXPECT_EQ(CSelTrace::FromBytes(huge), nullptr);
}

TEST(ClipboardTraceSeeds, TheFuzzSeedsReadAsTheyAreMeant)
{
    struct Case
    {
        const char *seed;
        int outlines; ///< -1: nothing
        bool mark;
    };
    const std::map<QString, QByteArray> seeds = fuzzSeeds();
    const Case cases[] = {
        {"boxes.bin", 2, false},           {"free-objects.bin", 3, false},
        {"empty.bin", 0, false},           {"long-count.bin", 1, false},
        {"truncated.bin", -1, false},      {"count-past-bytes.bin", -1, false},
        {"cut-mark.bin", -1, true},        {"copy-mark.bin", -1, true},
        {"mark-bad-state.bin", -1, false}, {"mark-short.bin", -1, false},
    };
    ASSERT_EQ(seeds.size(), std::size(cases)) << "every seed has its case";
    for (const Case &c : cases) {
        const auto found = seeds.find(QString::fromLatin1(c.seed));
        ASSERT_NE(found, seeds.end()) << c.seed;
        std::unique_ptr<CSelTrace> trace = CSelTrace::FromBytes(found->second);
        EXPECT_EQ(trace ? int(trace->Traces().size()) : -1, c.outlines) << c.seed;
        if (trace && found->first != QStringLiteral("long-count.bin")) {
            EXPECT_EQ(trace->ToBytes(), found->second) << c.seed;
        }
        CCutMarker marker;
        EXPECT_EQ(CCutMarker::FromBytes(found->second, marker), c.mark) << c.seed;
        if (c.mark) {
            EXPECT_EQ(marker.ToBytes(), found->second) << c.seed;
        }
    }
    CCutMarker cut;
    ASSERT_TRUE(CCutMarker::FromBytes(seeds.at(QStringLiteral("cut-mark.bin")), cut));
    EXPECT_EQ(cut.State(), CCutMarker::kCut);
    EXPECT_EQ(cut.Source(), QUuid(QStringLiteral("6f1c2a3e-8d4b-4c1a-9e2f-0a1b2c3d4e5f")));
}

TEST_F(ClipboardTrace, TheDisplacementSnapsToTheNearestGridNode)
{
    CZTBoxList boxes;
    threeShownBoxes(*view, org, boxes);
    CSelTrace trace(boxes, false);
    const CDRect bounds = trace.Bounds();
    trace.SetAnchor(bounds.TopLeft());
    const double grid = view->GetGridNode();
    const CDPoint origin = view->GetEditChart()->Geometry().GetBackgroundOrigin(false);
    struct Case
    {
        double past; ///< how far past node 7 (in steps) the outline's corner is moved
        int node;    ///< the node it lands on
    };
    for (const Case c : {Case{0.3, 7}, Case{0.6, 8}, Case{0.0, 7}, Case{0.45, 7}}) {
        const double left = origin.x + (7 + c.past) * grid;
        const double top = origin.y + (7 + c.past) * grid;
        trace.UpdateOffset(CDPoint(bounds.left + (left - bounds.left),
                                   bounds.top + (top - bounds.top)),
                           view.get(), true);
        EXPECT_NEAR(bounds.left + trace.Offset().x, origin.x + c.node * grid, 1e-9) << c.past;
        EXPECT_NEAR(bounds.top + trace.Offset().y, origin.y + c.node * grid, 1e-9) << c.past;
        trace.UpdateOffset(CDPoint(left, top), view.get(), false);
        EXPECT_NEAR(bounds.left + trace.Offset().x, left, 1e-9) << "not snapping: " << c.past;
    }
}

TEST_F(ClipboardTrace, FloatingObjectsStayInsideTheChartAndBoxesDoNot)
{
    const std::map<QString, QByteArray> seeds = fuzzSeeds();
    std::unique_ptr<CSelTrace> objects =
        CSelTrace::FromBytes(seeds.at(QStringLiteral("free-objects.bin")));
    std::unique_ptr<CSelTrace> boxes = CSelTrace::FromBytes(seeds.at(QStringLiteral("boxes.bin")));
    std::unique_ptr<CSelTrace> empty = CSelTrace::FromBytes(seeds.at(QStringLiteral("empty.bin")));
    ASSERT_TRUE(objects && boxes && empty);
    ASSERT_FALSE(objects->IsFromBoxes());
    const CDSize size = view->GetEditChart()->Geometry().GetSize();
    ASSERT_GT(size.cx, 6.0);
    const CDPoint pastRight(objects->Anchor().x + size.cx, objects->Anchor().y);
    objects->UpdateOffset(pastRight, view.get(), false);
    EXPECT_DOUBLE_EQ(objects->Bounds().right + objects->Offset().x, size.cx)
        << "held with its right edge on the chart's";
    const CDPoint pastTopLeft(objects->Anchor().x - 50, objects->Anchor().y - 50);
    objects->UpdateOffset(pastTopLeft, view.get(), false);
    EXPECT_DOUBLE_EQ(objects->Bounds().left + objects->Offset().x, 0.0);
    EXPECT_DOUBLE_EQ(objects->Bounds().top + objects->Offset().y, 0.0);

    boxes->UpdateOffset(CDPoint(boxes->Anchor().x + size.cx, boxes->Anchor().y), view.get(),
                        false);
    EXPECT_DOUBLE_EQ(boxes->Offset().x, size.cx) << "boxes are not held back";
    empty->UpdateOffset(CDPoint(-40, -40), view.get(), false);
    EXPECT_DOUBLE_EQ(empty->Offset().x, -40.0) << "an empty outline keeps its offset";
}

TEST_F(ClipboardTrace, DrawnTwiceAtOneOffsetTheOutlineIsGoneAgain)
{
    CZTBoxList boxes;
    threeShownBoxes(*view, org, boxes);
    CSelTrace trace(boxes, false);
    trace.SetAnchor(trace.Bounds().TopLeft());
    trace.UpdateOffset(CDPoint(trace.Bounds().left + 0.1, trace.Bounds().top + 0.1), view.get(),
                       false);
    QImage screen(view->viewport()->size(), QImage::Format_RGB32);
    view->viewport()->render(&screen);
    const QImage before = screen.copy();
    {
        QPainter painter(&screen);
        trace.Draw(&painter, view.get());
    }
    EXPECT_NE(screen, before) << "the outline is drawn";
    {
        QPainter painter(&screen);
        trace.Draw(&painter, view.get());
    }
    EXPECT_EQ(screen, before) << "drawn again it is gone";
    QPainter painter(&screen);
    trace.Draw(&painter, nullptr);
    painter.end();
    EXPECT_EQ(screen, before) << "nothing without a view";
}

} // namespace kvx::test::ClipboardTraceTest
