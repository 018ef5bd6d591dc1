// The records of EmfToWmfPass that carry more than geometry: comments, text and pictures.

#include "Common/Emf/EmfToWmfPass.h"

#include "Common/Emf/EmfDib.h"
#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfTextCharsets.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace zt::emf {
namespace {

constexpr uint32_t mediaCharsetDefault = 1;

/// The rectangle the path is, when it is one with sides along the axes.
std::optional<QRectF> mediaAxisRect(const QPainterPath &path)
{
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    if (polygons.size() != 1)
        return std::nullopt;
    QPolygonF p = polygons.front();
    if (p.size() == 5 && p.front() == p.back())
        p.removeLast();
    if (p.size() != 4)
        return std::nullopt;
    const QRectF box = p.boundingRect();
    for (const QPointF &q : p)
        if ((q.x() != box.left() && q.x() != box.right()) ||
            (q.y() != box.top() && q.y() != box.bottom()))
            return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = p[i], b = p[(i + 1) % 4];
        if (a.x() != b.x() && a.y() != b.y())
            return std::nullopt;
    }
    return box;
}

} // namespace

void EmfToWmfPass::comment(const EmfRecord &r)
{
    if (const auto charSet = EmfTextCharsets::recordCharSet(r))
        m_pendingCharSet = *charSet;
}

void EmfToWmfPass::text(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16 + 12);
    POINTL reference;
    get(in, reference);
    const uint32_t chars = in.u32(), offString = in.u32(), options = in.u32();
    RECTL rect;
    get(in, rect);
    const uint32_t offDx = in.u32();
    if (!in.ok() || chars == 0)
        return;
    EmfInStream whole(r.data);
    whole.seek(qsizetype(offString) - 8);
    QString text;
    for (uint32_t i = 0; i < chars && whole.ok(); ++i)
        text.append(QChar(char16_t(whole.u16())));
    std::vector<double> advances;
    if (offDx) {
        EmfInStream dx(r.data);
        dx.seek(qsizetype(offDx) - 8);
        for (uint32_t i = 0; i < chars; ++i)
            advances.push_back(dx.i32());
        if (!dx.ok())
            advances.clear();
    }
    if (!whole.ok())
        return;

    const uint8_t fontCharSet = m_state.font ? m_state.font->lfCharSet : uint8_t(mediaCharsetDefault);
    const uint8_t charSet = m_pendingCharSet.value_or(fontCharSet);
    m_pendingCharSet.reset();

    WmfFont font;
    if (m_state.font) {
        const LOGFONTW &lf = *m_state.font;
        const double scale = worldScale() * m_unitsPerPixel;
        font.height = WmfWriter::clamp16(lf.lfHeight * scale);
        if (font.height == 0 && lf.lfHeight != 0)
            font.height = lf.lfHeight < 0 ? -1 : 1;
        font.width = WmfWriter::clamp16(lf.lfWidth * scale);
        font.escapement = WmfWriter::clamp16(lf.lfEscapement);
        font.orientation = WmfWriter::clamp16(lf.lfOrientation);
        font.weight = WmfWriter::clamp16(lf.lfWeight);
        font.italic = lf.lfItalic;
        font.underline = lf.lfUnderline;
        font.strikeOut = lf.lfStrikeOut;
        font.outPrecision = lf.lfOutPrecision;
        font.clipPrecision = lf.lfClipPrecision;
        font.quality = lf.lfQuality;
        font.pitchAndFamily = lf.lfPitchAndFamily;
        font.faceName = m_encoder(lf.faceName(), charSet);
    }
    font.charSet = charSet;
    m_out.selectFont(font);

    // The bytes of each character, so that every byte gets its place: a character of more
    // than one byte keeps its advance on its first byte.
    QByteArray bytes = m_encoder(text, charSet);
    std::vector<int> owner; // the character of each byte
    if (bytes.size() == text.size()) {
        for (qsizetype i = 0; i < text.size(); ++i)
            owner.push_back(int(i));
    } else {
        bytes.clear();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() &&
                              text[i + 1].isLowSurrogate();
            const QByteArray one = m_encoder(QStringView(text).mid(i, pair ? 2 : 1), charSet);
            for (qsizetype k = 0; k < one.size(); ++k)
                owner.push_back(int(i));
            bytes += one;
            if (pair)
                ++i;
        }
    }
    const QPointF origin = device(reference.x, reference.y);
    std::vector<int16_t> dx;
    if (advances.size() == size_t(text.size())) {
        // Each character's start on the baseline, in output units, then the differences.
        std::vector<double> start(advances.size() + 1, 0.0);
        for (size_t i = 0; i < advances.size(); ++i)
            start[i + 1] = start[i] + advances[i];
        auto place = [&](double along) {
            const QPointF p = device(reference.x + along, reference.y);
            return std::lround(std::hypot(p.x() - origin.x(), p.y() - origin.y()) *
                               m_unitsPerPixel);
        };
        for (size_t b = 0; b < owner.size(); ++b) {
            const size_t c = size_t(owner[b]);
            const bool first = b == 0 || owner[b - 1] != owner[b];
            // A surrogate pair's advance is that of both its units.
            const size_t next = qsizetype(c) + 1 < text.size() && text[qsizetype(c)].isHighSurrogate() ? c + 2 : c + 1;
            const long advance = first ? place(start[std::min(next, advances.size())]) - place(start[c]) : 0L;
            dx.push_back(int16_t(std::clamp(advance, -32768L, 32767L)));
        }
    }
    std::optional<WmfRect> clip;
    if (options & ETO_CLIPPED)
        clip = outRect(m_state.world.mapRect(
            QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom))));
    m_out.extTextOut(out(origin), bytes, dx, clip);
}

void EmfToWmfPass::picture(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16);
    const int32_t xDest = in.i32(), yDest = in.i32(), xSrc = in.i32(), ySrc = in.i32();
    const int32_t cxSrc = in.i32(), cySrc = in.i32();
    const uint32_t offBmi = in.u32(), cbBmi = in.u32(), offBits = in.u32(), cbBits = in.u32();
    in.skip(4);
    const uint32_t rop = in.u32();
    const int32_t cxDest = in.i32(), cyDest = in.i32();
    if (!in.ok() || cbBmi < 40)
        return;
    auto part = [&r](uint32_t offset, uint32_t size) {
        const uint64_t from = uint64_t(offset) - 8;
        if (offset < 8 || from + size > uint64_t(r.data.size()))
            return QByteArrayView();
        return QByteArrayView(r.data).sliced(qsizetype(from), qsizetype(size));
    };
    const QByteArrayView info = part(offBmi, cbBmi), bits = part(offBits, cbBits);
    if (info.size() < 40)
        return;
    const QRectF dest = m_state.world.mapRect(
        QRectF(QPointF(xDest, yDest), QPointF(double(xDest) + cxDest, double(yDest) + cyDest)));
    const WmfRect target = outRect(dest);
    const WmfRect source{WmfWriter::clamp16(xSrc), WmfWriter::clamp16(ySrc),
                         WmfWriter::clamp16(double(xSrc) + cxSrc),
                         WmfWriter::clamp16(double(ySrc) + cySrc)};

    // Under a clip of another shape than a rectangle the picture's pixels outside it are
    // made those that change nothing under its raster operation.
    const bool masked = m_state.clip && !mediaAxisRect(*m_state.clip) &&
                        (rop == SRCCOPY || rop == SRCAND || rop == SRCPAINT);
    QImage image;
    if (masked)
        image = EmfDib::decode(info, bits).convertToFormat(QImage::Format_RGB32);
    const bool whole = !image.isNull() && xSrc == 0 && ySrc == 0 && cxSrc == image.width() &&
                       cySrc == image.height() && dest.width() > 0 && dest.height() > 0;
    if (!whole) {
        QByteArray dib(info.data(), info.size());
        dib.append(bits.data(), bits.size());
        m_out.stretchDib(target, source, rop, dib);
        return;
    }
    QImage inside(image.size(), QImage::Format_ARGB32_Premultiplied);
    inside.fill(Qt::transparent);
    {
        QPainter painter(&inside);
        painter.setTransform(QTransform::fromTranslate(-dest.left(), -dest.top()) *
                             QTransform::fromScale(image.width() / dest.width(),
                                                   image.height() / dest.height()));
        painter.fillPath(*m_state.clip, Qt::black);
    }
    auto write = [&](const QImage &picture, uint32_t op) {
        QByteArray pictureInfo, pictureBits;
        EmfDib::encode(picture, pictureInfo, pictureBits);
        m_out.stretchDib(target, source, op, pictureInfo + pictureBits);
    };
    auto shows = [&](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb *>(inside.constScanLine(y))[x]) >= 128;
    };
    if (rop == SRCCOPY) {
        QImage mask(image.size(), QImage::Format_RGB32), colours = image;
        for (int y = 0; y < image.height(); ++y) {
            auto *m = reinterpret_cast<QRgb *>(mask.scanLine(y));
            auto *c = reinterpret_cast<QRgb *>(colours.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                m[x] = shows(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                if (!shows(x, y))
                    c[x] = qRgb(0, 0, 0);
            }
        }
        write(mask, SRCAND);
        write(colours, SRCPAINT);
        return;
    }
    const QRgb neutral = rop == SRCAND ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto *c = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (!shows(x, y))
                c[x] = neutral;
    }
    write(image, rop);
}

} // namespace zt::emf
