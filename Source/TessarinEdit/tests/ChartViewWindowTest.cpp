// The chart view in a real window: a generated chart in the new chart's design shown on an X
// server, photographed from the screen, and its pixels compared with the layout. Each visible
// box shows its own fill inside the rectangle the layout gave it (in window pixels) and its
// name's ink in its upper third, the window outside the page is grey and the selected box
// carries its handles. Runs only on the xcb platform (ctest's
// TessarinEditWindow runs it under a virtual X server); elsewhere it is skipped.

#include "ChartViewCycleOwner.h"
#include "ChartViewTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "TessarinEdit/View/ZTViewMapping.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace kvx::test::ChartViewWindowTest {

/// A fill whose red and blue are equal, so that it reads the same in either byte order; light,
/// as a fill under text is.
std::uint32_t fillOf(int index)
{
    const int red = 150 + (index * 37) % 90;
    const int green = 170 + (index * 53) % 80;
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(red) << 16;
}

bool near(QRgb pixel, int red, int green, int blue)
{
    return std::abs(qRed(pixel) - red) <= 2 && std::abs(qGreen(pixel) - green) <= 2 &&
           std::abs(qBlue(pixel) - blue) <= 2;
}

/// The share of the pixels of `rect` (clipped to the picture) near the colour.
double shareOf(const QImage &shot, QRect rect, std::uint32_t color)
{
    rect &= shot.rect();
    const int red = int(color & 0xFF), green = int(color >> 8 & 0xFF),
              blue = int(color >> 16 & 0xFF);
    long hits = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x, ++all)
            hits += near(shot.pixel(x, y), red, green, blue) ? 1 : 0;
    return all ? double(hits) / double(all) : 0.0;
}

/// The pixels of `rect` (clipped to the picture) of another colour than the fill and darker
/// than it: the ink of a text drawn on it.
int inkOn(const QImage &shot, QRect rect, std::uint32_t fill)
{
    rect &= shot.rect();
    const int red = int(fill & 0xFF), green = int(fill >> 8 & 0xFF), blue = int(fill >> 16 & 0xFF);
    const int fillGrey = qGray(red, green, blue);
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            const int away = std::abs(qRed(pixel) - red) + std::abs(qGreen(pixel) - green) +
                             std::abs(qBlue(pixel) - blue);
            ink += away > 60 && qGray(pixel) < fillGrey - 20 ? 1 : 0;
        }
    return ink;
}

/// The share of the pixels of `rect` that are dark grey or black (a handle's outline, drawn
/// smoothed).
double darkShareOf(const QImage &shot, QRect rect)
{
    rect &= shot.rect();
    long hits = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x, ++all) {
            const QRgb pixel = shot.pixel(x, y);
            const int red = qRed(pixel), green = qGreen(pixel), blue = qBlue(pixel);
            hits += red < 150 && std::abs(red - green) < 16 && std::abs(green - blue) < 16 ? 1 : 0;
        }
    return all ? double(hits) / double(all) : 0.0;
}

/// The window photographed from the X server.
QImage screenshot(QWidget &window, const QString &folder)
{
    const QString file = folder + QStringLiteral("/window.png");
    QProcess import;
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), QString::number(window.winId()), file});
    if (!import.waitForFinished(30000) || import.exitCode() != 0)
        return {};
    QImage shot(file);
    if (const char *keep = std::getenv("ZT_WINDOW_SHOT_DIR"); keep && *keep && !shot.isNull()) {
        const QString kept =
            QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("chart-view.png"));
        QFile::remove(kept);
        QFile::copy(file, kept);
    }
    return shot.convertToFormat(QImage::Format_RGB32);
}

/// A rectangle of the view's window pixels (the viewport's client pixels moved by `offset`).
QRect onWindow(const CDRect &device, QPoint offset)
{
    return QRect(QPoint(CZTViewMapping::Whole(device.left), CZTViewMapping::Whole(device.top)),
                 QPoint(CZTViewMapping::Whole(device.right) - 1,
                        CZTViewMapping::Whole(device.bottom) - 1))
        .translated(offset);
}

TEST(ChartViewWindow, AGeneratedChartShowsItsBoxesWhereTheLayoutPutThem)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        if (std::getenv("ZT_WINDOW_TEST"))
            FAIL() << "the window test runs on the xcb platform, not "
                   << QGuiApplication::platformName().toStdString();
        GTEST_SKIP() << "needs a real window (ctest -R TessarinEditWindow)";
    }
    CShownChartView shown(14, nullptr, true, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.resize(1000, 700);
    view.move(20, 20);

    // Every box gets a size and a fill of its own, as the user's format commands give them.
    std::vector<CPosition *> boxes = shown.org.generator->Boxes();
    std::map<XObj *, std::uint32_t> fills;
    CChartViewCycleOwner owner(*shown.org.project, {&view});
    const auto decision = owner.Edit([&] {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(1.3 + 0.1 * double(i % 5), 0.7 + 0.1 * double(i % 3));
            boxes[i]->SetProp(&layout);
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
            look.m_background.SetType(bkSimple);
            look.m_background.m_color = fillOf(int(i));
            boxes[i]->AsDataUnknown()->SetProp(&look);
            fills[static_cast<XChPosition *>(boxes[i])] = fillOf(int(i));
        }
    });
    ASSERT_TRUE(decision.reconstructed);
    // The whole page in the window, the grey beside it.
    view.ZoomCommands().DoZoomToFit();

    CTessarin &chart = *view.GetTessarin();
    CZTBoxList list;
    chart.GetBoxList(&list, 0);
    std::vector<CZTBox *> shownBoxes(list.begin(), list.end());
    ASSERT_GE(shownBoxes.size(), 6u);
    CZTBox *selected = shownBoxes[2];
    view.GetSelection()->Clear();
    view.GetSelection()->AddElement(selected);
    view.Invalidate(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(300);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage shot = screenshot(view, folder.path());
    ASSERT_FALSE(shot.isNull()) << "import could not photograph the window";
    ASSERT_EQ(shot.size(), view.size());
    const QPoint offset = view.viewport()->mapTo(&view, QPoint(0, 0));
    const QRect client(offset, view.viewport()->size());

    // Each box wholly in the window shows its fill inside its rectangle, none beside it, and
    // its name (its first line of text) in its upper third.
    int checked = 0;
    for (CZTBox *box : shownBoxes) {
        CDRect rect = box->GetDrawRect();
        view.ABStoDP(rect);
        const QRect at = onWindow(rect, offset);
        if (!client.contains(at.adjusted(-8, -8, 8, 8)))
            continue;
        const auto fill = fills.find(box->GetXObj());
        ASSERT_NE(fill, fills.end());
        ++checked;
        EXPECT_GT(shareOf(shot, at.adjusted(4, 4, -4, -4), fill->second), 0.4)
            << "box " << checked << " at " << at.x() << "," << at.y();
        const QRect left(at.left() - 7, at.top(), 3, at.height());
        const QRect above(at.left(), at.top() - 7, at.width(), 3);
        EXPECT_LT(shareOf(shot, left, fill->second), 0.05) << "box " << checked;
        EXPECT_LT(shareOf(shot, above, fill->second), 0.05) << "box " << checked;
        const QRect nameBand(at.left() + 6, at.top() + 4, at.width() - 12, at.height() / 3 - 2);
        EXPECT_GE(inkOn(shot, nameBand, fill->second), 20) << "the name of box " << checked;
    }
    EXPECT_GE(checked, 6) << "the window shows most of the boxes";

    // The window outside the page is grey.
    CDRect page(chart.Geometry().GetOrigin(), chart.Geometry().GetSizeWithMargins());
    view.ABStoDP(page);
    const QRect paper = onWindow(page, offset);
    // Fitted, the page leaves room on two opposite sides; the grey keeps clear of the page's
    // shadow band.
    const int clear = 16;
    const QRect sides[] = {
        QRect(QPoint(client.left(), client.top()), QPoint(paper.left() - clear, client.bottom())),
        QRect(QPoint(paper.right() + clear, client.top()), client.bottomRight()),
        QRect(QPoint(client.left(), client.top()), QPoint(client.right(), paper.top() - clear)),
        QRect(QPoint(client.left(), paper.bottom() + clear), client.bottomRight()),
    };
    int greySides = 0;
    for (const QRect &side : sides) {
        if (side.width() < 4 || side.height() < 4)
            continue;
        ++greySides;
        EXPECT_GT(shareOf(shot, side, 0xA0A0A0), 0.97)
            << side.x() << "," << side.y() << " " << side.width() << "x" << side.height();
    }
    EXPECT_GE(greySides, 2) << "the fitted page leaves two sides of the window";

    // The selected box has its handles at its four corners (grey outlines just outside it);
    // a box far from it has none (a connector may pass one corner).
    for (CZTBox *box : {selected, shownBoxes.back()}) {
        CDRect rect = box->GetDrawRect();
        view.ABStoDP(rect);
        const QRect at = onWindow(rect, offset);
        int marked = 0;
        for (const QPoint corner :
             {QPoint(at.left() - 5, at.top() - 5), QPoint(at.right() + 1, at.top() - 5),
              QPoint(at.left() - 5, at.bottom() + 1), QPoint(at.right() + 1, at.bottom() + 1)})
            marked += darkShareOf(shot, QRect(corner, QSize(5, 5))) > 0.15 ? 1 : 0;
        if (box == selected)
            EXPECT_EQ(marked, 4) << "a handle at each corner";
        else
            EXPECT_LE(marked, 1) << "an unselected box has no handles";
    }
}

} // namespace kvx::test::ChartViewWindowTest
