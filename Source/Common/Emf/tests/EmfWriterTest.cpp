// The writer: objects made once and selected again, indices reused when the table is full
// but never one a state still selects, cached modes, the 16- and 32-bit point forms, the
// header's bounds and frame from what was drawn, and a save that fails leaving the old file.

#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfWriter.h"
#include "Common/TestSupport/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::EmfWriterTest {

using namespace zt::emf;

int CountOf(const EmfWriter &w, uint32_t type)
{
    return int(std::count_if(w.records().begin(), w.records().end(),
                             [type](const EmfRecord &r) { return r.iType == type; }));
}

TEST(EmfWriter, MakesAnObjectOnceAndSelectsItAgainOnlyWhenAnotherWasSelected)
{
    EmfWriter w;
    const LOGPEN red{PS_SOLID, {2, 0}, RGB(255, 0, 0)};
    const LOGPEN blue{PS_SOLID, {2, 0}, RGB(0, 0, 255)};
    w.selectPen(red);
    w.selectPen(red);
    EXPECT_EQ(CountOf(w, EMR_CREATEPEN), 1);
    EXPECT_EQ(CountOf(w, EMR_SELECTOBJECT), 1);
    w.selectPen(blue);
    w.selectPen(red);
    EXPECT_EQ(CountOf(w, EMR_CREATEPEN), 2) << "red is made once, blue once";
    EXPECT_EQ(CountOf(w, EMR_SELECTOBJECT), 3);
    EXPECT_EQ(w.header().nHandles, 3);
}

TEST(EmfWriter, ReusesIndicesWhenFullButNeverOneAStateSelects)
{
    EmfWriter w;
    const LOGBRUSH kept{BS_SOLID, RGB(1, 2, 3), 0};
    w.selectBrush(kept);
    w.saveDC(); // the brush stays selected in the saved state
    for (int i = 0; i < 600; ++i)
        w.selectPen({PS_SOLID, {1, 0}, uint32_t(i)});
    EXPECT_EQ(w.header().nHandles, 513) << "the table holds 512 objects";
    EXPECT_GT(CountOf(w, EMR_DELETEOBJECT), 0);
    for (const EmfRecord &r : w.records()) {
        if (r.iType == EMR_DELETEOBJECT) {
            EXPECT_NE(r.data.left(4), QByteArray::fromHex("01000000")) << "the saved brush";
        }
    }
    ASSERT_TRUE(w.restoreDC());
    // Everything deleted was made before, and every index is valid: the reader agrees.
    EXPECT_EQ(EmfReader::read(w.finish()).status, EmfStatus::Ok);
}

TEST(EmfWriter, WritesAModeOnlyWhenItChangesAndRestoresTheCacheWithTheState)
{
    EmfWriter w;
    w.setTextColor(RGB(1, 1, 1));
    w.setTextColor(RGB(1, 1, 1));
    EXPECT_EQ(CountOf(w, EMR_SETTEXTCOLOR), 1);
    w.saveDC();
    w.setTextColor(RGB(2, 2, 2));
    w.restoreDC();
    w.setTextColor(RGB(1, 1, 1));
    EXPECT_EQ(CountOf(w, EMR_SETTEXTCOLOR), 2) << "after the restore the first colour is in force";
    EXPECT_FALSE(w.restoreDC()) << "no save left";
}

TEST(EmfWriter, ChoosesThePointFormByTheCoordinates)
{
    struct Case
    {
        std::vector<POINTL> points;
        uint32_t type;
    };
    const Case cases[] = {
        {{{0, 0}, {32767, -32768}}, EMR_POLYLINE16},
        {{{0, 0}, {32768, 0}}, EMR_POLYLINE},
        {{{0, -32769}, {5, 5}}, EMR_POLYLINE},
    };
    for (const Case &c : cases) {
        EmfWriter w;
        w.polyline(c.points);
        ASSERT_EQ(w.records().size(), 1u);
        EXPECT_EQ(w.records()[0].iType, c.type);
    }
}

TEST(EmfWriter, TakesTheHeaderBoundsAndFrameFromWhatWasDrawn)
{
    EmfWriter w(96, 96, 1920, 1080);
    const ENHMETAHEADER empty = w.header();
    EXPECT_EQ(empty.rclBounds, (RECTL{0, 0, -1, -1}));
    w.selectPen({PS_SOLID, {4, 0}, 0});
    w.rectangle({100, 50, 200, 150});
    w.setWorldTransform({0.5f, 0, 0, 0.5f, 0, 0});
    w.selectStockObject(NULL_PEN);
    w.rectangle({600, 10, 800, 20}); // device 300..400, 5..10
    const ENHMETAHEADER h = w.header();
    EXPECT_EQ(h.rclBounds, (RECTL{98, 5, 400, 152}));
    EXPECT_EQ(h.szlMillimeters, (SIZEL{508, 286}));
    const double k = 50800.0 / 1920; // 0.01 mm per pixel
    EXPECT_NEAR(h.rclFrame.left, 98 * k, 1.0);
    EXPECT_NEAR(h.rclFrame.right, 401 * k, 1.0);
    EXPECT_NEAR(h.rclFrame.bottom, 153 * 28600.0 / 1080, 1.0);
    w.setBounds({0, 0, 9, 9});
    w.setFrame({0, 0, 99, 99});
    EXPECT_EQ(w.header().rclBounds, (RECTL{0, 0, 9, 9}));
    EXPECT_EQ(w.header().rclFrame, (RECTL{0, 0, 99, 99}));
}

TEST(EmfWriter, APathRecordBoundsItsOwnPath)
{
    EmfWriter w;
    w.selectStockObject(NULL_PEN);
    w.rectangle({0, 0, 500, 500});
    w.beginPath();
    w.rectangle({10, 20, 30, 40});
    w.endPath();
    w.fillPath();
    const EmfRecord &fill = w.records().back();
    ASSERT_EQ(fill.iType, EMR_FILLPATH);
    EXPECT_EQ(fill.data, QByteArray::fromHex("0a000000140000001e00000028000000"));
}

TEST(EmfWriter, TheHeaderCountsTheFile)
{
    EmfWriter w;
    w.selectPen({PS_SOLID, {1, 0}, 0});
    w.lineTo({5, 5});
    const QByteArray bytes = w.finish();
    const ENHMETAHEADER h = w.header();
    EXPECT_EQ(qsizetype(h.nBytes), bytes.size());
    EXPECT_EQ(h.nRecords, uint32_t(w.records().size() + 2));
    EXPECT_EQ(h.dSignature, ENHMETA_SIGNATURE);
    EXPECT_EQ(h.nSize, 108u);
}

TEST(EmfWriter, RefusesRecordsOfTypesOurReadersDoNotKnow)
{
    EmfWriter w;
    EXPECT_FALSE(w.appendRecord({118, QByteArray(36, '\0')})) << "a gradient fill";
    EXPECT_FALSE(w.appendRecord({69, {}}));
    EXPECT_FALSE(w.appendRecord({EMR_HEADER, QByteArray(100, '\0')}));
    EXPECT_FALSE(w.appendRecord({EMR_SAVEDC, QByteArray(3, '\0')})) << "not a multiple of four";
    EXPECT_TRUE(w.appendRecord({EMR_SAVEDC, {}}));
}

TEST(EmfWriter, AFailedSaveAnswersSoAndLeavesWhatWasThere)
{
    const QString folder = zt::test::makeTempFolder();
    EmfWriter w;
    w.lineTo({1, 1});
    EXPECT_EQ(w.save(folder + QStringLiteral("/missing/out.emf")), EmfStatus::WriteFailed);
    // A folder where the file should go: the rename over it fails, the folder stays whole.
    const QString taken = folder + QStringLiteral("/taken.emf");
    ASSERT_TRUE(zt::test::writeFile(taken + QStringLiteral("/inside"), "old"));
    EXPECT_EQ(w.save(taken), EmfStatus::WriteFailed);
    EXPECT_EQ(zt::test::readFile(taken + QStringLiteral("/inside")), QByteArray("old"));
    const QString path = folder + QStringLiteral("/out.emf");
    EXPECT_EQ(w.save(path), EmfStatus::Ok);
    EXPECT_EQ(zt::test::readFile(path), w.finish());
}

} // namespace kvx::test::EmfWriterTest
