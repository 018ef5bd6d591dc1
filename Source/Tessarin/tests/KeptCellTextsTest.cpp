// A chart paints its boxes' texts from what it read and laid out at the paint before while
// nothing they were made from changed: two paints without a change draw the same operations
// and the same pixels; a field's value edited through a command, a box's style set through a
// command and its undo, and a zoom are each drawn at the next paint (the edit and the zoom
// exactly as a chart made anew from the model draws them, the undo as before the style). Generated organisations with persons whose
// boxes show a title label over the surname and department, at a fixed size.

#include "BoxSizingSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::KeptCellTextsTest {

/// The organisation with its content layouts and lines, its boxes at a fixed size.
struct SKeptOrganisation
{
    boxsizing::CSizedOrganisation sized{48};
    bool ready = false;

    SKeptOrganisation()
    {
        if (!sized.ready ||
            !sized.Apply([](int) { return std::uint32_t(poFixedSize); }, CDSize(1.9, 0.8)))
            return;
        ready = true;
    }
    CProject &project() { return *sized.org.project; }

    /// A chart of the organisation made from the model now, laid out and its boxes measured.
    std::unique_ptr<CTessarin> MakeChart()
    {
        auto chart = std::make_unique<CTessarin>(sized.org.subChart.Get());
        chart->Init();
        bool measured = false;
        chart->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox(); box && box->GetBoxLayoutInfo())
                    *static_cast<bool *>(data) = true;
            },
            0, &measured);
        if (!measured) {
            CLayoutInfo info;
            boxsizing::measureChart(*chart, info);
        }
        return chart;
    }
};

/// The operations one paint of the whole chart at `zoom` draws.
QStringList keptRecorded(CTessarin &chart, double zoom)
{
    zt::gfx::RecordingCanvas canvas(96, 96);
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    canvas.setWorldTransform(zt::gfx::Matrix(zoom, 0, 0, zoom, 0, 0));
    CViewInfo view(zoom);
    view.SetClipRect(chart.Geometry().GetChartRect(false));
    chart.Render(&canvas, &view);
    return canvas.log();
}

/// The pixels of the same paint (the chart's top left part at most 1200 x 900).
QImage keptRaster(CTessarin &chart, double zoom)
{
    const CDRect whole = chart.Geometry().GetChartRect(false);
    QImage image(std::min(1200, int(whole.Width() * 96 * zoom) + 8),
                 std::min(900, int(whole.Height() * 96 * zoom) + 8),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    zt::gfx::QtCanvas canvas(image);
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    canvas.setWorldTransform(
        zt::gfx::Matrix(zoom, 0, 0, zoom, -whole.left * zoom, -whole.top * zoom));
    CViewInfo view(zoom);
    view.SetClipRect(whole);
    chart.Render(&canvas, &view);
    return image;
}

/// The first surname field of the chart's boxes (in a box or a sub-box of its layout).
CZTField *keptSurnameField(CTessarin &chart)
{
    for (CZTBox *box : boxsizing::boxesOf(chart)) {
        CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo();
        if (!info)
            continue;
        for (CZTBoxElement *element : info->GetElementList()) {
            auto *field = dynamic_cast<CZTField *>(element);
            if (field && field->GetID() == COrgFields::surnameField && field->GetXField() &&
                !field->GetFieldValueText(false).isEmpty())
                return field;
        }
    }
    return nullptr;
}

int keptCount(const QStringList &log, const QString &part)
{
    int n = 0;
    for (const QString &line : log)
        n += line.contains(part) ? 1 : 0;
    return n;
}

TEST(KeptCellTexts, TwoPaintsWithoutAChangeDrawTheSameAsAChartMadeAnew)
{
    SKeptOrganisation org;
    ASSERT_TRUE(org.ready);
    auto chart = org.MakeChart();
    const QStringList first = keptRecorded(*chart, 1.0);
    ASSERT_GT(keptCount(first, QStringLiteral("drawText")), 48) << "the boxes' texts are drawn";
    EXPECT_EQ(keptRecorded(*chart, 1.0), first);
    auto fresh = org.MakeChart();
    EXPECT_EQ(keptRecorded(*fresh, 1.0), first);

    const QImage raster = keptRaster(*chart, 1.0);
    EXPECT_EQ(keptRaster(*chart, 1.0), raster) << "the second paint from the kept layouts";
    EXPECT_EQ(keptRaster(*fresh, 1.0), raster);
}

TEST(KeptCellTexts, AValueEditedThroughACommandIsDrawnAtTheNextPaint)
{
    SKeptOrganisation org;
    ASSERT_TRUE(org.ready);
    auto chart = org.MakeChart();
    CZTField *field = keptSurnameField(*chart);
    ASSERT_NE(field, nullptr);
    const QString before = field->GetFieldValueText(false);
    const QString after = QStringLiteral("Quennell-Ashbourne");
    const QStringList painted = keptRecorded(*chart, 1.0);
    ASSERT_GE(keptCount(painted, u'"' + before + u'"'), 1);
    ASSERT_EQ(keptCount(painted, after), 0);

    XVariant value;
    value.SetText(after);
    ASSERT_EQ(org.project().ExecuteCommand(XCommand(field->GetXObj(), value)), 0);
    field = keptSurnameField(*chart);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->GetFieldValueText(false), after);
    const QStringList edited = keptRecorded(*chart, 1.0);
    EXPECT_EQ(keptCount(edited, u'"' + after + u'"'), 1);
    EXPECT_EQ(keptCount(edited, u'"' + before + u'"'), keptCount(painted, u'"' + before + u'"') - 1);
    // Nothing else changed: the edited paint is the one before with the one text replaced.
    ASSERT_EQ(edited.size(), painted.size());
    for (qsizetype i = 0; i < edited.size(); ++i) {
        if (edited[i] != painted[i]) {
            EXPECT_EQ(QString(edited[i]).replace(after, before), painted[i]);
        }
    }
}

TEST(KeptCellTexts, ABoxStyleSetThroughACommandAndItsUndoAreDrawnAtTheNextPaint)
{
    SKeptOrganisation org;
    ASSERT_TRUE(org.ready);
    auto chart = org.MakeChart();
    const QStringList painted = keptRecorded(*chart, 1.0);
    CPosition *position = org.sized.org.generator->Boxes()[3];
    CZTGroupBox *node = chart->Finder().FindBox(position, wfHidden | wfCollapsed);
    ASSERT_TRUE(node && node->AsBox());
    const std::uint32_t was = node->AsBox()->PaintStyle().m_background.m_color;

    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
    look.m_shape = bsRectangle;
    look.m_background.SetType(bkSimple);
    look.m_background.m_color = 0x3060C0;
    look.m_borderStyle = brSingle;
    look.m_borderColor = 0x102030;
    ASSERT_EQ(org.project().ExecuteCommand(XCommand(position, &look)), 0);
    const QStringList styled = keptRecorded(*chart, 1.0);
    const QString fill = zt::gfx::RecordingCanvas::formatBrush(
        zt::gfx::Brush::solid(zt::gfx::Color::fromColorRef(0x3060C0)));
    EXPECT_EQ(keptCount(painted, fill), 0);
    EXPECT_GE(keptCount(styled, fill), 1) << "the box filled in its new colour";
    EXPECT_EQ(node->AsBox()->PaintStyle().m_background.m_color, 0x3060C0u);
    EXPECT_EQ(keptRecorded(*chart, 1.0), styled) << "the style read once is kept";

    ASSERT_EQ(org.project().UndoRedo(-1), 0);
    EXPECT_EQ(keptRecorded(*chart, 1.0), painted) << "undone";
    EXPECT_EQ(node->AsBox()->PaintStyle().m_background.m_color, was);
}

/// How a paint of keptRecorded writes the clip to `inner` (inches) its box's texts take.
QString keptInnerClip(const CDRect &inner)
{
    zt::gfx::CanvasPath device;
    device.addRectangle({inner.left * 96, inner.top * 96, inner.Width() * 96, inner.Height() * 96});
    return QStringLiteral("intersect ") + zt::gfx::RecordingCanvas::formatPath(device);
}

TEST(KeptCellTexts, ABoxShapeSetThroughACommandClipsItsTextsToItsNewInsideAtTheNextPaint)
{
    SKeptOrganisation org;
    ASSERT_TRUE(org.ready);
    auto chart = org.MakeChart();
    // A box whose content does not fit its fixed size: its texts are clipped to its inside.
    CPosition *position = nullptr;
    CZTBox *box = nullptr;
    for (CPosition *each : org.sized.org.generator->Boxes()) {
        CZTGroupBox *node = chart->Finder().FindBox(each, wfHidden | wfCollapsed);
        if (node && node->AsBox() && node->AsBox()->IsTruncated()) {
            position = each;
            box = node->AsBox();
            break;
        }
    }
    ASSERT_NE(box, nullptr) << "a box is truncated";
    const CDRect before = box->GetInnerRect(nullptr);
    const QStringList painted = keptRecorded(*chart, 1.0);
    ASSERT_GE(keptCount(painted, keptInnerClip(before)), 1);

    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
    look.m_shape = bsOctagon;
    look.m_background.SetType(bkSimple);
    look.m_background.m_color = 0xC0F0C0;
    look.m_borderStyle = brDouble;
    look.m_borderColor = 0x102030;
    ASSERT_EQ(org.project().ExecuteCommand(XCommand(position, &look)), 0);
    const CDRect after = box->GetInnerRect(nullptr);
    ASSERT_FALSE(after == before) << "the octagon's inside is smaller";
    const QStringList shaped = keptRecorded(*chart, 1.0);
    EXPECT_GE(keptCount(shaped, keptInnerClip(after)), 1) << "clipped to the new inside";
    EXPECT_EQ(keptCount(shaped, keptInnerClip(before)), 0);
    EXPECT_EQ(keptRecorded(*chart, 1.0), shaped) << "the shape read once is kept";

    ASSERT_EQ(org.project().UndoRedo(-1), 0);
    EXPECT_EQ(keptRecorded(*chart, 1.0), painted) << "undone";
}

TEST(KeptCellTexts, AZoomIsDrawnFromLayoutsMadeForIt)
{
    SKeptOrganisation org;
    ASSERT_TRUE(org.ready);
    auto chart = org.MakeChart();
    const QImage whole = keptRaster(*chart, 1.0);
    for (const double zoom : {0.5, 1.5, 1.0}) {
        const QImage zoomed = keptRaster(*chart, zoom);
        auto fresh = org.MakeChart();
        EXPECT_EQ(zoomed, keptRaster(*fresh, zoom)) << "at " << zoom;
        EXPECT_EQ(keptRecorded(*chart, zoom), keptRecorded(*fresh, zoom)) << "at " << zoom;
        EXPECT_EQ(zoomed == whole, zoom == 1.0) << "at " << zoom;
    }
}

} // namespace kvx::test::KeptCellTextsTest
