#include "EmfSamples.h"

#include "Common/Emf/EmfLinkComment.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfWriter.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace kvx::test::EmfSamples {

using namespace zt::emf;

namespace {

void DrawEmpty(EmfWriter &) {}

void DrawShapes(EmfWriter &w)
{
    w.setBkMode(TRANSPARENT);
    w.setPolyFillMode(WINDING);
    w.selectPen({PS_SOLID, {3, 0}, RGB(200, 0, 0)});
    w.selectBrush({BS_SOLID, RGB(0, 120, 0), 0});
    w.rectangle({10, 10, 110, 60});
    w.selectExtPen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, 4,
                   {BS_SOLID, RGB(0, 0, 255), 0}, {12, 4});
    w.selectBrush({BS_HATCHED, RGB(0, 0, 0), HS_DIAGCROSS});
    w.ellipse({130, 10, 230, 80});
    w.selectStockObject(NULL_PEN);
    w.selectBrush({BS_SOLID, RGB(255, 200, 0), 0});
    w.polygon({{20, 100}, {80, 100}, {50, 150}});
    w.selectPen({PS_DASH, {0, 0}, RGB(0, 0, 0)});
    w.polyline({{100, 100}, {200, 120}, {150, 160}});
    w.polyPolygon({{{240, 20}, {300, 20}, {300, 80}, {240, 80}}, {{255, 35}, {285, 35}, {270, 65}}});
    w.beginPath();
    w.moveTo({240, 100});
    w.polyBezierTo({{260, 60}, {300, 140}, {320, 100}});
    w.polylineTo({{320, 160}, {240, 160}});
    w.closeFigure();
    w.endPath();
    w.strokeAndFillPath();
    w.moveTo({10, 180});
    w.lineTo({300, 190});
}

void DrawClipped(EmfWriter &w)
{
    w.saveDC();
    w.beginPath();
    w.ellipse({20, 20, 180, 120});
    w.endPath();
    w.selectClipPath(RGN_COPY);
    w.selectStockObject(NULL_PEN);
    w.selectBrush({BS_SOLID, RGB(30, 60, 200), 0});
    w.rectangle({0, 0, 200, 140});
    w.restoreDC();
    w.saveDC();
    w.intersectClipRect({220, 20, 260, 60});
    w.selectBrush({BS_SOLID, RGB(200, 60, 30), 0});
    w.rectangle({200, 0, 300, 100});
    w.restoreDC();
    w.resetClip();
    w.selectBrush({BS_SOLID, RGB(10, 10, 10), 0});
    w.beginPath();
    w.rectangle({20, 150, 120, 170});
    w.endPath();
    w.fillPath();
}

void DrawText(EmfWriter &w)
{
    LOGFONTW font;
    font.lfHeight = -20;
    font.lfWeight = FW_BOLD;
    font.setFaceName(QStringLiteral("DejaVu Sans"));
    w.selectFont(font);
    w.setBkMode(TRANSPARENT);
    w.setTextAlign(TA_BASELINE | TA_LEFT);
    w.setTextColor(RGB(0, 0, 0));
    const QString text = QStringLiteral("Zoë Ünal");
    std::vector<int32_t> dx(size_t(text.size()), 12);
    w.extTextOutW({20, 40}, text, dx, {20, 20, 20 + 12 * int32_t(text.size()), 46});
    font.lfHeight = -14;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = 1;
    w.selectFont(font);
    w.setTextColor(RGB(180, 0, 0));
    w.setTextAlign(TA_TOP | TA_LEFT);
    w.extTextOutW({20, 60}, QStringLiteral("Ab 中文 ∑"), {}, {20, 60, 140, 76});
    w.setBkMode(OPAQUE);
    w.setBkColor(RGB(255, 255, 0));
    w.extTextOutW({20, 90}, QStringLiteral("opaque"), {}, {20, 90, 80, 106}, ETO_OPAQUE,
                  {18, 88, 90, 108});
}

QImage SampleImage(bool withAlpha)
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(0, 0, 12, 16, QColor(255, 0, 0, withAlpha ? 255 : 255));
    p.fillRect(12, 0, 12, 8, QColor(0, 0, 255));
    if (!withAlpha)
        p.fillRect(12, 8, 12, 8, QColor(0, 255, 0));
    return image;
}

void DrawPicture(EmfWriter &w)
{
    w.setStretchBltMode(HALFTONE);
    w.stretchDIBits({10, 10, 58, 42}, SampleImage(false), SRCCOPY);
    // An image with transparent parts: its mask and-ed in, then its colours or-ed in.
    QImage mask(24, 16, QImage::Format_RGB32);
    const QImage picture = SampleImage(true);
    QImage colours = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool opaque = qAlpha(picture.pixel(x, y)) >= 128;
            mask.setPixel(x, y, opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            if (!opaque)
                colours.setPixel(x, y, qRgb(0, 0, 0));
        }
    w.stretchDIBits({80, 10, 128, 42}, mask, SRCAND);
    w.stretchDIBits({80, 10, 128, 42}, colours, SRCPAINT);
}

void DrawComments(EmfWriter &w)
{
    w.comment(EmfLinkComment::encode({EmfLink::Inner, 1, 1, 2, 1.5, QStringLiteral("sbi::12")}));
    w.comment(EmfLinkComment::encode({EmfLink::Outer, 0, 0, 1, 1, QStringLiteral("https://x.test/a b")}));
    w.comment(QByteArray("Text Charset=238"));
    w.selectPen({PS_SOLID, {1, 0}, RGB(0, 0, 0)});
    w.moveTo({0, 0});
    w.lineTo({50, 50});
}

void DrawLarge(EmfWriter &w)
{
    w.setWorldTransform({0.0625f, 0, 0, 0.0625f, 0, 0});
    w.selectPen({PS_SOLID, {32, 0}, RGB(0, 90, 0)});
    w.selectBrush({BS_SOLID, RGB(90, 0, 90), 0});
    w.rectangle({1600, 1600, 40000, 20000});
    w.polyline({{0, 0}, {48000, 3200}, {48000, 32000}});
    w.setWorldTransform({});
}

void DrawManyObjects(EmfWriter &w)
{
    for (int i = 0; i < 700; ++i) {
        w.selectPen({PS_SOLID, {1 + i % 3, 0}, RGB(uint8_t(i), uint8_t(i / 3), 0)});
        w.moveTo({i % 100, i / 10});
        w.lineTo({i % 100 + 5, i / 10 + 5});
    }
}

} // namespace

const std::vector<CEmfSample> &Samples()
{
    static const std::vector<CEmfSample> samples = {
        {"empty", &DrawEmpty},       {"shapes", &DrawShapes},     {"clipped", &DrawClipped},
        {"text", &DrawText},         {"picture", &DrawPicture},   {"comments", &DrawComments},
        {"large", &DrawLarge},       {"many-objects", &DrawManyObjects},
    };
    return samples;
}

QByteArray Write(const CEmfSample &sample)
{
    EmfWriter writer;
    sample.draw(writer);
    return writer.finish();
}

} // namespace kvx::test::EmfSamples
