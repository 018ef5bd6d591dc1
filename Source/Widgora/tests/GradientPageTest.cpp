// The gradient page of "Fill Effects" as the user meets it: the shading of one colour toward
// dark or light and the slider position that gives a shade back; the choices on the page
// turning another kind of fill into a gradient; the from-centre style's two variants; the
// blank variant cells of a value that is no gradient; the slider's scroll codes; and the
// sample painting the gradient the page made, as the chart paints it.

#include "Common/TestSupport/ImageCompare.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/BackgroundSheetSample.h"
#include "Widgora/Backgrounds/GradientPage.h"
#include "Widgora/Backgrounds/VariantListBox.h"
#include "Widgora/Pickers/ColorPicker.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::GradientPageTest {

CBackground Solid(std::uint32_t colour)
{
    CBackground value;
    value.SetType(bkSimple);
    value.m_color = colour;
    return value;
}

/// Runs the sheet over `value` through the prompter; `drive` works on the gradient page and
/// answers whether to press OK. Gives the sheet's answer.
int RunSheet(CBackground &value, const std::function<bool(CBackgroundSheet &, CGradientPage &)> &drive)
{
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        auto &sheet = dynamic_cast<CBackgroundSheet &>(dialog);
        sheet.SetActivePage(0);
        QCoreApplication::processEvents();
        auto *page = dynamic_cast<CGradientPage *>(sheet.ActiveBkPage());
        ASSERT_NE(page, nullptr);
        if (drive(sheet, *page))
            dialog.accept();
        else
            dialog.reject();
    });
    return CBackgroundSheet::doStaticModal(value, nullptr, 1, false);
}

void Click(QWidget &page, int id)
{
    auto *radio = page.findChild<QRadioButton *>(QString::number(id));
    ASSERT_NE(radio, nullptr) << id;
    ASSERT_TRUE(radio->isVisible()) << id;
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
    QCoreApplication::processEvents();
}

TEST(GradientShades, ColourAndPositionAsTheSliderGivesThem)
{
    struct Row
    {
        std::uint32_t colour;
        int position;
        std::uint32_t shaded;
    };
    const Row rows[] = {
        {0x00123456u, 50, 0x00123456u},
        {0xFF123456u, 50, 0x00123456u}, // the top byte is not a channel
        {0x00123456u, 0, 0x00000000u},
        {0x00123456u, 100, 0x00FFFFFFu},
        {0x00123456u, -20, 0x00000000u},
        {0x00123456u, 130, 0x00FFFFFFu},
        {0x000000FFu, 25, 0x0000007Fu}, // 255 - 127.5, truncated
        {0x00C80064u, 75, 0x00E37FB1u}, // red 100 + 77.5, green 0 + 127.5, blue 200 + 27.5
    };
    for (const Row &row : rows)
        EXPECT_EQ(CGradientPage::shadeColour(row.colour, row.position), row.shaded & 0xFFFFFFu)
            << std::hex << row.colour << " at " << std::dec << row.position;

    struct Back
    {
        std::uint32_t colour1;
        std::uint32_t colour2;
        int position;
    };
    const Back backs[] = {
        {0x00123456u, 0x00000000u, 0},
        {0x00FFFFFFu, 0xFF000000u, 0}, // only the low 24 bits of the shade count
        {0x00000000u, 0x00FFFFFFu, 100},
        {0x00123456u, 0x00FFFFFFu, 100},
        {0x00123456u, 0x00123456u, 50},
        {0x000000FFu, 0x0000007Fu, 25},
        {0x00000080u, 0x000000C0u, 75},
    };
    for (const Back &back : backs)
        EXPECT_EQ(CGradientPage::shadePosition(back.colour1, back.colour2), back.position)
            << std::hex << back.colour1 << " to " << back.colour2;
}

TEST(GradientPage, AChoiceTurnsAnotherKindIntoAGradientAndOkGivesItBack)
{
    struct Row
    {
        const char *what;
        std::int32_t kind;
        int control;
        std::int32_t style;
        std::int32_t twoColours;
    };
    const Row rows[] = {
        {"texture, diagonal down", bkTexture, CGradientPage::idDiagonalDown, 768, 0},
        {"colour, from centre", bkSimple, CGradientPage::idFromCenter, 1280, 0},
        {"colour, two colours", bkSimple, CGradientPage::idTwoColors, 0, CBackground::gradientDouble},
        {"no fill, one colour", bkTransparent, CGradientPage::idOneColor, 0, 0},
    };
    for (const Row &row : rows) {
        CBackground value;
        value.SetType(row.kind);
        if (row.kind != bkTransparent)
            value.m_color = 0x000000FFu;
        bool blank = false;
        const int answer = RunSheet(value, [&](CBackgroundSheet &sheet, CGradientPage &page) {
            EXPECT_EQ(page.variantList()->kind(), row.kind) << row.what;
            blank = page.variantList()->kind() != bkGradient;
            Click(page, row.control);
            EXPECT_EQ(sheet.getBB().m_type, bkGradient) << row.what;
            EXPECT_EQ(page.variantList()->kind(), bkGradient) << row.what;
            return true;
        });
        EXPECT_TRUE(blank) << row.what << ": cells stay blank until the value is a gradient";
        ASSERT_EQ(answer, 1) << row.what;
        EXPECT_EQ(value.m_type, bkGradient) << row.what;
        EXPECT_EQ(value.m_gradientStyle, row.style) << row.what;
        EXPECT_EQ(value.m_gradientFlags, row.twoColours) << row.what;
        EXPECT_EQ(value.m_gradientVariant, 0) << row.what;
        if (row.twoColours == 0 && row.kind != bkTransparent) {
            EXPECT_EQ(value.m_secondColor, 0u) << row.what << ": the slider at dark";
        }
    }
}

TEST(GradientPage, FromCentreKeepsTwoVariantsAndTheSelectionWithinThem)
{
    CBackground value = Solid(0x0000A000u);
    value.SetType(bkGradient);
    value.m_color = 0x0000A000u;
    value.m_secondColor = 0x00FFFFFFu;
    value.m_gradientVariant = 3;
    value.m_gradientStyle = 256;
    const int answer = RunSheet(value, [](CBackgroundSheet &, CGradientPage &page) {
        EXPECT_EQ(page.variantList()->variantCount(), 4);
        EXPECT_EQ(page.variantList()->selectedIndex(), 3);
        EXPECT_EQ(page.sliderPosition(), 100) << "white shade";
        Click(page, CGradientPage::idFromCenter);
        EXPECT_EQ(page.variantList()->variantCount(), 2);
        EXPECT_GE(page.variantList()->selectedIndex(), 0);
        EXPECT_LT(page.variantList()->selectedIndex(), 2);
        return true;
    });
    ASSERT_EQ(answer, 1);
    EXPECT_EQ(value.m_gradientStyle, 1280);
    EXPECT_LT(value.m_gradientVariant, 2);
}

TEST(GradientPage, TheSliderShadesTheColourAndOtherScrollCodesOnlyRecompute)
{
    CBackground value;
    value.SetType(bkGradient);
    value.m_color = 0x000000FFu;
    value.m_secondColor = CGradientPage::shadeColour(0x000000FFu, 50);
    struct Row
    {
        int code;
        int thumb;
        int position;
    };
    const Row rows[] = {
        {CGradientPage::scLineUp, 0, 49},   {CGradientPage::scPageUp, 0, 39},
        {CGradientPage::scLineDown, 0, 40}, {CGradientPage::scPageDown, 0, 50},
        {CGradientPage::scThumbTrack, 25, 25}, {CGradientPage::scEnd, 90, 25},
        {CGradientPage::scThumbPosition, 140, 100},
    };
    const int answer = RunSheet(value, [&](CBackgroundSheet &sheet, CGradientPage &page) {
        auto *slider = page.findChild<QScrollBar *>(QString::number(CGradientPage::idSlider));
        EXPECT_TRUE(slider && slider->isVisible());
        EXPECT_EQ(page.sliderPosition(), 50);
        for (const Row &row : rows) {
            page.onHScroll(row.code, row.thumb);
            EXPECT_EQ(page.sliderPosition(), row.position) << row.code;
            EXPECT_EQ(slider->value(), row.position) << row.code;
            EXPECT_EQ(sheet.getBB().m_secondColor,
                      CGradientPage::shadeColour(0x000000FFu, row.position))
                << row.code;
        }
        page.onHScroll(CGradientPage::scThumbTrack, 25);
        return true;
    });
    ASSERT_EQ(answer, 1);
    EXPECT_EQ(value.m_secondColor, 0x0000007Fu);
}

TEST(GradientPage, TheSamplePaintsTheTwoColourGradientAsTheChartDoes)
{
    CBackground value = Solid(0x000000FFu);
    QImage painted;
    CBackground shown;
    const int answer = RunSheet(value, [&](CBackgroundSheet &sheet, CGradientPage &page) {
        Click(page, CGradientPage::idTwoColors);
        Click(page, CGradientPage::idDiagonalUp);
        auto *second = page.findChild<CColorPicker *>(QString::number(CGradientPage::idColor2));
        EXPECT_TRUE(second && second->isVisible());
        EXPECT_FALSE(page.findChild<QScrollBar *>(QString::number(CGradientPage::idSlider))->isVisible());
        second->OnColorSelected(0x00FF0000u);
        QCoreApplication::processEvents();
        shown = sheet.getBB();
        painted = sheet.SamplePanel()->Sample()->grab().toImage();
        return true;
    });
    ASSERT_EQ(answer, 1);
    EXPECT_EQ(value.m_secondColor, 0x00FF0000u);
    EXPECT_EQ(value.m_gradientStyle, 512);
    EXPECT_EQ(value.m_gradientFlags, CBackground::gradientDouble);
    ASSERT_FALSE(painted.isNull());
    // The expected sample: the sunken frame's inside painted by the chart's own painter.
    QImage expected(painted.size(), painted.format());
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        const QRect inner = expected.rect().adjusted(2, 2, -2, -2);
        zt::gfx::QtCanvas canvas(painter);
        zt::gfx::GdiDc dc(canvas);
        const zt::platform::Rect fill{inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1};
        CZTBoxStyle::DrawBackground(dc, shown, fill, fill, nullptr);
    }
    const QRect inside = painted.rect().adjusted(3, 3, -3, -3);
    const zt::test::ImageDifference difference =
        zt::test::compareImages(painted.copy(inside), expected.copy(inside));
    EXPECT_TRUE(difference.sameSize);
    EXPECT_LT(difference.share(), 0.01) << difference.differing << " of " << difference.total;
    // The two colours in opposite corners: red and blue, not one colour.
    const QColor a = painted.pixelColor(inside.left() + 1, inside.top() + 1);
    const QColor b = painted.pixelColor(inside.right() - 1, inside.bottom() - 1);
    EXPECT_GT(std::abs(a.red() - b.red()), 150) << a.name().toStdString() << b.name().toStdString();
    EXPECT_GT(std::abs(a.blue() - b.blue()), 150) << a.name().toStdString() << b.name().toStdString();
}

} // namespace kvx::test::GradientPageTest
