// The bitmap button's pixels: a normal image alone in every state, the focus image made from
// it, and the top-left colour left out over the button face once transparency is on.

#include "Panovex/Controls/ZTBitmapButton.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace kvx::test::ControlsBitmapButtonTest {

const QColor kBlue(0, 0, 200);
const QColor kCorner(255, 0, 255);

/// 20 by 20 blue with a magenta top-left pixel.
QImage normalImage()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(kBlue);
    image.setPixelColor(0, 0, kCorner);
    return image;
}

struct CButtonWindow
{
    QWidget window;
    CZTBitmapButton *button = new CZTBitmapButton;

    CButtonWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        button->setFixedSize(24, 24);
        button->LoadBitmaps(normalImage());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

struct CStateCase
{
    const char *state;
    std::function<void(CZTBitmapButton &)> enter;
};

TEST(ControlsBitmapButtonTest, ANormalImageAloneDrawsInEveryState)
{
    const CStateCase cases[] = {
        {"normal", [](CZTBitmapButton &) {}},
        {"pressed", [](CZTBitmapButton &b) { b.setDown(true); }},
        {"selected", [](CZTBitmapButton &b) { b.SetSelectStatus(1); }},
        {"disabled", [](CZTBitmapButton &b) { b.setEnabled(false); }},
        {"focused", [](CZTBitmapButton &b) { b.setFocus(); }},
    };
    for (const CStateCase &c : cases) {
        SCOPED_TRACE(c.state);
        CButtonWindow w;
        c.enter(*w.button);
        QApplication::processEvents();
        const QImage shot = w.button->grab().toImage();
        EXPECT_EQ(shot.pixelColor(10, 10), kBlue);
        EXPECT_EQ(shot.pixelColor(0, 0), kCorner);
        // Beyond the image, nothing is drawn over the button.
        EXPECT_NE(shot.pixelColor(22, 22), kBlue);
    }
}

TEST(ControlsBitmapButtonTest, TheFocusedButtonDrawsTheDottedFocusRectangle)
{
    CButtonWindow w;
    EXPECT_EQ(w.button->GetFocusRect(), QRect(3, 3, 14, 14));
    const auto blackOnTopEdge = [&] {
        const QImage shot = w.button->grab().toImage();
        int black = 0;
        for (int x = 3; x < 17; ++x)
            black += shot.pixelColor(x, 3) == QColor(Qt::black) ? 1 : 0;
        return black;
    };
    w.button->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(blackOnTopEdge(), 0);
    w.window.activateWindow();
    w.button->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.button->hasFocus());
    const int black = blackOnTopEdge();
    EXPECT_GT(black, 2);
    EXPECT_LT(black, 14); // dotted, not solid
}

TEST(ControlsBitmapButtonTest, WithTransparencyTheCornerColourShowsTheButtonFace)
{
    CButtonWindow w;
    // Before transparency is on, a transparent colour is not kept.
    w.button->SetTransparentColor(kBlue);
    EXPECT_FALSE(w.button->GetTransparentColor().isValid());

    w.button->SetFlags(CZTBitmapButton::kTransparent);
    EXPECT_EQ(w.button->GetTransparentColor(), kCorner);
    EXPECT_EQ(w.button->GetFlags(),
              CZTBitmapButton::kTransparent | CZTBitmapButton::kTransparentTaken);
    const QImage shot = w.button->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), w.button->palette().color(QPalette::Button));
    EXPECT_EQ(shot.pixelColor(10, 10), kBlue);

    w.button->SetFlags(0);
    EXPECT_EQ(w.button->grab().toImage().pixelColor(0, 0), kCorner);
}

} // namespace kvx::test::ControlsBitmapButtonTest
