// A paint asks each node the answers its last layout run kept (whether the box is hidden, its
// shape) while the model, the tree and the document mode are as that run found them: a box
// hidden by an edit after the layout is not drawn at the next paint, and drawn again once the
// edit is undone, though no layout ran between; a paint over the unchanged chart draws what
// the first paint drew.

#include "ChartTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

namespace kvx::test::PaintKeptStylesTest {

/// The drawing lines of a whole paint of `chart` (without those that only repeat the state).
QStringList paintOf(CTessarin &chart)
{
    zt::gfx::RecordingCanvas canvas(48, 48);
    chart.InitGraphics(canvas, nullptr, nullptr);
    canvas.clearLog();
    CViewInfo view(0.5);
    chart.Render(&canvas, &view);
    QStringList out;
    for (const QString &line : canvas.log())
        if (!line.startsWith(QLatin1String("state ")))
            out << line;
    return out;
}

TEST(PaintKeptStyles, ABoxHiddenAfterTheLayoutIsLeftOutOfTheNextPaintAndBackAfterTheUndo)
{
    CGeneratedChart org(40, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    const auto &positions = org.generator->Boxes();
    ASSERT_GT(positions.size(), 20u);
    // A box in the middle of the chart, filled and framed, so that a paint draws it.
    XChPosition *hidden = positions[positions.size() / 2];
    XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
    look.m_shape = bsRectangle;
    look.m_background.SetType(bkSimple);
    look.m_background.m_color = 0x30A0F0;
    look.m_borderStyle = brSingle;
    look.m_borderColor = 0x000000;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(hidden, &look)), 0);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const QStringList laidOut = paintOf(chart);
    ASSERT_TRUE(laidOut.filter(QStringLiteral("#fff0a030")).size() > 0) << "the box is drawn";
    EXPECT_EQ(paintOf(chart), laidOut) << "a second paint over the same chart";

    // The box hidden by the user's edit; the chart is not laid out again before it paints.
    CZTGroupBox *node = chart.Finder().FindBox(hidden, wfHidden | wfCollapsed);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->AsBox(), nullptr);
    ASSERT_FALSE(node->AsBox()->IsHiddenBox());
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mHidden);
    layout.m_options = std::uint32_t(poHidden);
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(hidden, &layout)), 0);

    const QStringList afterHiding = paintOf(chart);
    EXPECT_TRUE(node->AsBox()->IsHiddenBox());
    EXPECT_TRUE(afterHiding.filter(QStringLiteral("#fff0a030")).isEmpty())
        << "the hidden box is not drawn";
    for (const QString &line : afterHiding)
        EXPECT_TRUE(laidOut.contains(line)) << "drew what the chart did not hold: "
                                            << line.toStdString();

    ASSERT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_EQ(paintOf(chart), laidOut) << "the undone edit shows the box again";
}

} // namespace kvx::test::PaintKeptStylesTest
