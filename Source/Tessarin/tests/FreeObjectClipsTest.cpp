// The chart's painting of its free objects: a free line whose label has no fill of its own is
// drawn with the label cut out of the clip (its rectangle, or its outline for other shapes),
// noted for metafile lines; and the master-page objects of a chart at a uniform scale are
// drawn at that scale from where the page lies, a scale that counts as 1 changing nothing.

#include "DeviceRecorder.h"
#include "FreeObjectsFixture.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::FreeObjectClipsTest {

using Event = CDeviceRecorder::SEvent;
using zt::gfx::RecordingCanvas;

constexpr double kDpi = 96.0;

class FreeObjectClips : public FreeObjects
{
protected:
    /// A horizontal free line from (1, 3) to (5, 3) with a label of `fill` and `shape`, bound
    /// to it as the user's edits bind one; answers the line's element.
    CZTFreeObjLine *labelledLine(std::int32_t fill, std::int32_t shape)
    {
        CDrawing *on = drawing(CDrawing::typeLine, CDRect(1, 3, 5, 3));
        setLine(on, 3, 1.0 / 72);
        CDrawing *label = drawing(CDrawing::typeLineLabel, CDRect(0, 0, 1, 0.5));
        {
            CDoingScope step(org.project.Get());
            XPropAuto<CDrawingStyleProp> bound(CDrawingStyle::mAnchor);
            bound.m_anchorMode = CDrawing::bindDrawing;
            bound.m_anchor = XPtr<XObj>(static_cast<XDataUnknown *>(on));
            label->SetProp(&bound);
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground | CBoxStyle::mShape);
            look.m_shape = shape;
            look.m_background.m_type = fill;
            look.m_background.m_color = 0x00FFFF;
            label->SetProp(&look);
        }
        CZTFreeObjLine *object = line(on);
        object->DisableOffset();
        object->Layout();
        return object;
    }
};

TEST_F(FreeObjectClips, ALabelWithoutFillIsCutOutOfItsLinesClip)
{
    struct SCase
    {
        const char *name;
        std::int32_t fill, shape;
        bool cut, rectangle;
    };
    const SCase cases[] = {
        {"see-through rectangle", bkTransparent, bsRectangle, true, true},
        {"see-through circle", bkTransparent, bsCircle, true, false},
        {"filled rectangle", bkSimple, bsRectangle, false, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        chart.Items().GetFreeObjList().Clear();
        CZTFreeObjLine *object = labelledLine(c.fill, c.shape);
        ASSERT_NE(object->GetLineLabel(), nullptr);
        const CDRect label = object->GetLineLabel()->GetExtRect();
        ASSERT_GT(label.Width(), 0.1);

        CDeviceRecorder canvas(kDpi);
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        CViewInfo view;
        chart.DrawFreeObjects(&canvas, &view);
        std::vector<size_t> cuts, strokes;
        for (size_t i = 0; i < canvas.events.size(); ++i) {
            const Event &e = canvas.events[i];
            if (e.kind == Event::Kind::Clip && e.mode == zt::gfx::CombineMode::Exclude)
                cuts.push_back(i);
            if (e.kind == Event::Kind::Stroke)
                strokes.push_back(i);
        }
        ASSERT_FALSE(strokes.empty()) << "the line is drawn";
        EXPECT_FALSE(canvas.hasClip()) << "the label's clip was put back";
        EXPECT_EQ(canvas.saveDepth(), 0);
        if (!c.cut) {
            EXPECT_TRUE(cuts.empty()) << canvas.text().toStdString();
            continue;
        }
        ASSERT_EQ(cuts.size(), 1u) << canvas.text().toStdString();
        const Event &cut = canvas.events[cuts[0]];
        EXPECT_LT(cuts[0], strokes.front()) << "cut out before the line is drawn";
        EXPECT_EQ(cut.rectangle, c.rectangle);
        EXPECT_NEAR(cut.device.x, label.left * kDpi, 0.5);
        EXPECT_NEAR(cut.device.right(), label.right * kDpi, 0.5);
        EXPECT_NEAR(cut.device.y, label.top * kDpi, 0.5);
        EXPECT_NEAR(cut.device.bottom(), label.bottom * kDpi, 0.5);
    }
}

TEST_F(FreeObjectClips, AMetafileNotesTheCutOutLabelForItsLines)
{
    CZTFreeObjLine *object = labelledLine(bkTransparent, bsRectangle);
    ASSERT_NE(object->GetLineLabel(), nullptr);
    CViewInfo view;
    view.m_dcMetafile = true;
    view.GetExcludedRects().push_back(CDRect(7, 7, 8, 8)); // left from an earlier pass
    RecordingCanvas canvas;
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    chart.DrawFreeObjects(&canvas, &view);
    ASSERT_EQ(view.GetExcludedRects().size(), 1u);
    EXPECT_EQ(view.GetExcludedRects()[0], object->GetLineLabel()->GetExtRect());
}

TEST_F(FreeObjectClips, MasterPageObjectsAtTheChartsUniformScale)
{
    CDrawing *on = drawing(CDrawing::typeBox, CDRect(1, 1, 2, 2));
    auto *object = new CZTFreeObjBox(on, &chart, true);
    chart.PageState().GetFreeMPObjList().AddTail(object);
    object->DisableOffset();
    object->Layout();
    const CDRect before = object->GetExtRect();

    auto paint = [&](CViewInfo &view) {
        RecordingCanvas canvas;
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        canvas.setWorldTransform(zt::gfx::Matrix::translation(2, 1));
        chart.DrawFreeObjects(&canvas, &view);
        EXPECT_DOUBLE_EQ(canvas.pageScale(), 1) << "put back";
        EXPECT_EQ(canvas.worldTransform(), zt::gfx::Matrix::translation(2, 1));
        EXPECT_FALSE(view.IsScaleMPO()) << "lowered again";
        EXPECT_EQ(object->GetExtRect(), before) << "moved back after the paint";
        return canvas.log();
    };
    auto scaledStates = [](const QStringList &log) {
        return std::count_if(log.begin(), log.end(), [](const QString &line) {
            return line.startsWith(QLatin1String("state unit=Inch scale=0.5 world=[1,0,0,1,4,2]"));
        });
    };
    CViewInfo view;
    const QStringList plain = paint(view);
    EXPECT_EQ(scaledStates(plain), 0);

    // Half the scale, the page's offset kept where it is on the device: (2 / 0.5 - 2) is
    // put before the offset of (2, 1).
    chart.SetUniformMPO(true, 0.5);
    const QStringList scaled = paint(view);
    EXPECT_GT(scaledStates(scaled), 0) << scaled.join('\n').toStdString();
    EXPECT_NE(scaled, plain);

    // Laid out for the master page, or a scale that counts as 1: as unscaled.
    chart.SetLayoutMPMode(true);
    EXPECT_EQ(paint(view), plain);
    chart.SetLayoutMPMode(false);
    chart.SetUniformMPO(true, 1.0000005);
    EXPECT_EQ(paint(view), plain);
    chart.SetUniformMPO(true, 0.0);
    EXPECT_EQ(paint(view), plain);
}

} // namespace kvx::test::FreeObjectClipsTest
