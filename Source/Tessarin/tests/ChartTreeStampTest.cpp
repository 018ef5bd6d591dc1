// A value that measures as before keeps the chart's layout when the tree is as the kept run
// left it. The tree's stamp that proves it is walked only when a node may have been written
// since the tree last stamped as kept (every layout run and every node written outside a run
// moves the chart's count of node writes): between two such values the count of each writer
// between them must move, or the second value keeps a layout the tree no longer has. Builds
// with assertions walk beside every stamp the count answers and compare.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "FieldEditSupport.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBoxPreview.h"
#include "Tessarin/Contours/ChartOutline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx::test::ChartTreeStampTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// What happens to the chart between two values that measure as before.
enum class EWriter {
    Nothing,
    ResizingValue,
    LineStyle,
    BoxLook,
    BoxSize,
    BoxSizeUndone,
    BoxSizeRedone,
    BoxMoved,
    BoxMoveUndone,
    PreviewDrawn,
    EditedInPlace,
    EditInPlaceEnded,
};

struct SWriterRow
{
    const char *what;
    EWriter writer;
    /// Whether the second value keeps the layout.
    bool kept;
    /// Whether the chart is then a fresh chart's (not while a box is edited in place).
    bool asFresh;
    /// Whether the count of node writes moves by the writer.
    bool counted;
};

/// A chart of 160 boxes, all but the ones following their text cut to a greatest width, laid
/// out as its views keep it.
struct SStampScene
{
    CSizedOrganisation sized{160};
    CTessarin *chart = nullptr;
    std::unique_ptr<CTessarin> held;
    bool ready = false;

    SStampScene()
    {
        if (!sized.ready || !sized.Apply(mixedOptions, CDSize(0.2, 0.1), 0.3))
            return;
        held = std::make_unique<CTessarin>(sized.org.subChart.Get());
        chart = held.get();
        chart->Init();
        // The first run stored the root's place in the model; a run over the chart as it is
        // now is the one the chart's views keep.
        CViewUpdateInfo again;
        again.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
        chart->Reconstruct(again);
        ready = true;
    }
    CProject &project() { return *sized.org.project; }
    CPosition *position(std::size_t index) { return sized.org.generator->Boxes()[index]; }
    CFieldDef *surname()
    {
        return sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    }
    CZTBox *box(std::size_t index)
    {
        auto *node = dynamic_cast<CZTGroupBox *>(chart->Finder().Find(position(index), true));
        return node ? node->AsBox() : nullptr;
    }
    /// A value of the box cut to its greatest width (it measures as before); whether the
    /// layout was kept.
    bool writeCut(const char *text)
    {
        const std::uint32_t runs = chart->Outline().GetLayoutGeneration();
        stepAndUpdate(project(), *chart, true,
                      [&] { writeText(project(), position(21), surname(), text); });
        return chart->Outline().GetLayoutGeneration() == runs;
    }
    void giveSize(std::size_t index, CDSize size)
    {
        XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
        sizing.m_boxSize = size;
        stepAndUpdate(project(), *chart, true, [&] {
            ASSERT_EQ(project().ExecuteCommand(XCommand(position(index), &sizing)), 0);
        });
    }
    void undoOrRedoLast(int steps)
    {
        stepAndUpdate(project(), *chart, true, [&] {
            ASSERT_EQ(project().ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr)),
                      0);
        });
    }
};

void write(SStampScene &scene, EWriter writer)
{
    switch (writer) {
    case EWriter::Nothing:
        break;
    case EWriter::ResizingValue:
        // A box following its text.
        stepAndUpdate(scene.project(), *scene.chart, true, [&] {
            writeText(scene.project(), scene.position(40), scene.surname(),
                      "Vandermeulen-Oyelaran-Featherstonehaugh");
        });
        break;
    case EWriter::LineStyle: {
        XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
        line.m_color = 0x3366CC;
        line.m_width = 0.04;
        line.m_pattern = 0;
        stepAndUpdate(scene.project(), *scene.chart, true, [&] {
            ASSERT_EQ(scene.project().ExecuteCommand(XCommand(scene.position(30), &line)), 0);
        });
        break;
    }
    case EWriter::BoxLook: {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        look.m_shape = bsRectangle;
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = 0xEEDDCC;
        look.m_borderStyle = brSingle;
        look.m_borderColor = 0x112233;
        stepAndUpdate(scene.project(), *scene.chart, true, [&] {
            ASSERT_EQ(scene.project().ExecuteCommand(XCommand(scene.position(30), &look)), 0);
        });
        break;
    }
    case EWriter::BoxSize:
    case EWriter::BoxSizeUndone:
    case EWriter::BoxSizeRedone:
        scene.giveSize(23, CDSize(1.5, 0.8));
        if (writer != EWriter::BoxSize)
            scene.undoOrRedoLast(-1);
        if (writer == EWriter::BoxSizeRedone)
            scene.undoOrRedoLast(1);
        break;
    case EWriter::BoxMoved:
    case EWriter::BoxMoveUndone: {
        CPosition *leaf = positionOf(scene.sized, *scene.chart, EBox::Leaf);
        CPosition *manager = positionOf(scene.sized, *scene.chart, EBox::Manager);
        ASSERT_TRUE(leaf && manager);
        stepAndUpdate(scene.project(), *scene.chart, true, [&] {
            CHierarchyEdit edit(*scene.sized.org.generator->Hierarchy());
            ASSERT_EQ(edit.MoveBoxUnder(leaf, manager, false), CHierarchyEdit::EMove::Moved);
        });
        if (writer == EWriter::BoxMoveUndone)
            scene.undoOrRedoLast(-1);
        break;
    }
    case EWriter::PreviewDrawn: {
        // A preview places the box where its drawing fits the area.
        zt::gfx::RecordingCanvas canvas(96, 96, 400, 300);
        zt::gfx::GdiDc dc(canvas);
        CZTBox *box = scene.box(25);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(CZTBoxPreview::DrawPreview(dc, {10, 10, 200, 100}, *box),
                  CZTBoxPreview::EPreview::Drawn);
        break;
    }
    case EWriter::EditedInPlace:
    case EWriter::EditInPlaceEnded:
        if (CZTBox *box = scene.box(25)) {
            box->SetInitialLayout(nullptr, true, nullptr);
            if (writer == EWriter::EditInPlaceEnded)
                box->SetInitialLayout(nullptr, false, nullptr);
        }
        break;
    }
}

TEST(ChartTreeStamp, EveryWriterBetweenTwoKeptValuesIsSeen)
{
    // A run after a box changed its size keeps no result here, so the value after it takes a
    // run of its own (and keeps that one's); a run after a style keeps its result.
    const std::vector<SWriterRow> rows = {
        {"nothing", EWriter::Nothing, true, true, false},
        {"a value that resizes another box", EWriter::ResizingValue, false, true, true},
        {"a box's line", EWriter::LineStyle, true, true, true},
        {"a box's look", EWriter::BoxLook, true, true, true},
        {"a box given a larger size", EWriter::BoxSize, false, true, true},
        {"the larger size undone", EWriter::BoxSizeUndone, false, true, true},
        {"the larger size undone and redone", EWriter::BoxSizeRedone, true, true, true},
        {"a box moved under another manager", EWriter::BoxMoved, true, true, true},
        {"the move undone", EWriter::BoxMoveUndone, true, true, true},
        // The preview places the box where it stood here; the count moves all the same.
        {"a box's preview drawn", EWriter::PreviewDrawn, true, true, true},
        {"a box edited in place", EWriter::EditedInPlace, false, false, true},
        {"a box edited in place, the edit ended", EWriter::EditInPlaceEnded, false, true, true},
    };
    for (const SWriterRow &row : rows) {
        SCOPED_TRACE(row.what);
        SStampScene scene;
        ASSERT_TRUE(scene.ready);
        ASSERT_TRUE(scene.writeCut("Featherstonehaugh-Cholmondeley")) << "the first value";
        const std::vector<double> before = geometry(*scene.chart);
        const std::uint64_t writes = scene.chart->Outline().NodeWrites();
        write(scene, row.writer);
        EXPECT_EQ(scene.chart->Outline().NodeWrites() != writes, row.counted);
        if (row.writer == EWriter::EditedInPlace) {
            ASSERT_NE(geometry(*scene.chart), before) << "the box edited in place stood still";
        }
        EXPECT_EQ(scene.writeCut("Abercrombie-Marjoribanks-Oyelaran"), row.kept);
        if (row.asFresh) {
            EXPECT_EQ(geometry(*scene.chart), freshGeometry(scene.sized));
        }
        // A third value, with no writer between, keeps what the second left.
        const std::vector<double> second = geometry(*scene.chart);
        EXPECT_TRUE(scene.writeCut("Featherstonehaugh-Cholmondeley")) << "the third value";
        EXPECT_EQ(geometry(*scene.chart), second) << "the third value";
    }
}

} // namespace kvx::test::ChartTreeStampTest
