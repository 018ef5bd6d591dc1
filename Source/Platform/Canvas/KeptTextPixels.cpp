#include "Platform/Canvas/KeptTextPixels.h"

#include <QtGui/QImage>
#include <QtGui/QPaintDevice>

#include <atomic>
#include <cmath>
#include <cstring>

namespace zt::gfx {

namespace {

/// The pixels every kept drawing holds (a drawing may end on another thread than made it).
std::atomic<long> keptTextPixelsHeld{0};
thread_local std::uint64_t keptTextPixelsPutDowns = 0;

/// A start in the 64ths of a pixel the engine cuts it to (towards zero).
std::int64_t keptTextPixelsCut(double v)
{
    return std::int64_t(v * 64.0);
}

/// The pixels of `area` (inside the raster), row by row.
void keptTextPixelsRead(const QImage &raster, const QRect &area, std::vector<std::uint32_t> &out)
{
    out.resize(std::size_t(area.width()) * std::size_t(area.height()));
    std::uint32_t *to = out.data();
    for (int y = area.top(); y <= area.bottom(); ++y, to += area.width())
        std::memcpy(to,
                    reinterpret_cast<const std::uint32_t *>(raster.constScanLine(y)) + area.left(),
                    std::size_t(area.width()) * sizeof(std::uint32_t));
}

} // namespace

KeptTextPixels::~KeptTextPixels()
{
    keptTextPixelsHeld.fetch_sub(m_counted, std::memory_order_relaxed);
}

std::uint64_t KeptTextPixels::putDownCount()
{
    return keptTextPixelsPutDowns;
}

long KeptTextPixels::keptPixels()
{
    return keptTextPixelsHeld.load(std::memory_order_relaxed);
}

QImage *KeptTextPixels::rasterOf(QPainter &painter, bool clipKnown, bool untransformed)
{
    QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image || (painter.hasClipping() && !clipKnown) ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        (!untransformed && !painter.transform().isIdentity()))
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied || image->devicePixelRatio() != 1.0)
        return nullptr;
    return image;
}

bool KeptTextPixels::startsOf(const Drawing &drawing, std::vector<std::int64_t> &starts,
                              QPoint &origin)
{
    if (drawing.starts.empty())
        return false;
    starts.clear();
    starts.reserve(drawing.starts.size() * 2);
    for (const QPointF &s : drawing.starts) {
        // Right of and below the corner (the cut towards zero is then a floor), well inside
        // the engine's fixed-point range.
        if (!(s.x() >= 0 && s.y() >= 0 && s.x() < 1e6 && s.y() < 1e6))
            return false;
        starts.push_back(keptTextPixelsCut(s.x()));
        starts.push_back(keptTextPixelsCut(s.y()));
    }
    origin = QPoint(int(starts[0] / 64), int(starts[1] / 64));
    for (std::size_t i = 0; i < starts.size(); i += 2) {
        starts[i] -= std::int64_t(origin.x()) * 64;
        starts[i + 1] -= std::int64_t(origin.y()) * 64;
    }
    return true;
}

bool KeptTextPixels::findsSame(const QImage &raster, QPoint at) const
{
    const int w = m_area.width();
    const std::uint32_t *found = m_found.data();
    for (int y = 0; y < m_area.height(); ++y) {
        const auto *row =
            reinterpret_cast<const std::uint32_t *>(raster.constScanLine(at.y() + y)) + at.x();
        if (m_foundOneColour) {
            for (int x = 0; x < w; ++x)
                if (row[x] != m_foundColour)
                    return false;
        } else {
            if (std::memcmp(row, found, std::size_t(w) * sizeof(std::uint32_t)) != 0)
                return false;
            found += w;
        }
    }
    return true;
}

bool KeptTextPixels::sameDrawing(const QImage &raster, const QPen &pen, QPainter::RenderHints hints,
                                 const Drawing &drawing, QRect &area) const
{
    if (drawing.starts.size() * 2 != m_starts.size())
        return false;
    thread_local std::vector<std::int64_t> starts;
    QPoint origin;
    if (!startsOf(drawing, starts, origin) || starts != m_starts || drawing.clip != m_clip ||
        (!m_clip.empty() && origin != m_origin))
        return false;
    area = m_area.translated(origin);
    return area.contains(drawing.area) && raster.rect().contains(area.adjusted(-1, -1, 1, 1)) &&
           pen == m_pen && hints == m_hints;
}

std::uint64_t KeptTextPixels::seenKey(const QImage &raster, const QPainter &painter,
                                      const Drawing &drawing)
{
    const QRect &area = drawing.area;
    const long pixels = long(area.width()) * area.height();
    if (area.isEmpty() || pixels > kMaxPixels ||
        !raster.rect().contains(area.adjusted(-1, -1, 1, 1)) ||
        painter.pen().brush().style() != Qt::SolidPattern)
        return 0;
    thread_local std::vector<std::int64_t> starts;
    QPoint origin;
    if (!startsOf(drawing, starts, origin))
        return 0;
    // What tells the drawing apart (as sameDrawing does), mixed a word at a time.
    std::uint64_t key = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) {
        key = (key ^ v) * 0x9E3779B97F4A7C15ull;
        key ^= key >> 29;
    };
    for (const std::int64_t v : starts)
        mix(std::uint64_t(v));
    const QRect relative = area.translated(-origin);
    mix(std::uint64_t(std::uint32_t(relative.x())) << 32 | std::uint32_t(relative.y()));
    mix(std::uint64_t(std::uint32_t(relative.width())) << 32 | std::uint32_t(relative.height()));
    for (const double v : drawing.clip) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    }
    if (!drawing.clip.empty())
        mix(std::uint64_t(std::uint32_t(origin.x())) << 32 | std::uint32_t(origin.y()));
    const QPen &pen = painter.pen();
    mix(pen.color().rgba64());
    std::uint64_t width = 0;
    const double w = pen.widthF();
    std::memcpy(&width, &w, sizeof width);
    mix(width);
    mix(std::uint64_t(pen.style()) | std::uint64_t(pen.isCosmetic()) << 8 |
        std::uint64_t(painter.renderHints().toInt()) << 16);
    return key ? key : 1;
}

bool KeptTextPixels::putDown(QImage &raster, const QPen &pen, QPainter::RenderHints hints,
                             const Drawing &drawing) const
{
    QRect area;
    if (m_put.empty() || !sameDrawing(raster, pen, hints, drawing, area) ||
        !findsSame(raster, area.topLeft()))
        return false;
    const std::uint32_t *put = m_put.data();
    const int w = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y, put += w)
        std::memcpy(reinterpret_cast<std::uint32_t *>(raster.scanLine(y)) + area.left(), put,
                    std::size_t(w) * sizeof(std::uint32_t));
    ++keptTextPixelsPutDowns;
    return true;
}

std::unique_ptr<KeptTextPixels>
KeptTextPixels::before(const QImage &raster, const QPainter &painter, const Drawing &drawing)
{
    const QRect &area = drawing.area;
    // The area with a pixel round it on the raster: the ring tells whether the drawing stayed
    // within its area.
    const long pixels = long(area.width()) * area.height();
    if (area.isEmpty() || pixels > kMaxPixels ||
        !raster.rect().contains(area.adjusted(-1, -1, 1, 1)) ||
        keptPixels() + 2 * pixels > kMaxKeptPixels ||
        // One colour: a pattern or gradient would not move with the text.
        painter.pen().brush().style() != Qt::SolidPattern)
        return nullptr;
    std::unique_ptr<KeptTextPixels> kept(new KeptTextPixels);
    QPoint origin;
    if (!startsOf(drawing, kept->m_starts, origin))
        return nullptr;
    kept->m_area = area.translated(-origin);
    kept->m_origin = origin;
    kept->m_clip = drawing.clip;
    kept->m_pen = painter.pen();
    kept->m_hints = painter.renderHints();
    keptTextPixelsRead(raster, area.adjusted(-1, -1, 1, 1), kept->m_found);
    return kept;
}

bool KeptTextPixels::after(const QImage &raster)
{
    const QRect area = m_area.translated(m_origin);
    const int w = area.width() + 2, h = area.height() + 2;
    const std::uint32_t *found = m_found.data();
    auto row = [&](int y) {
        return reinterpret_cast<const std::uint32_t *>(raster.constScanLine(area.top() - 1 + y)) +
               (area.left() - 1);
    };
    // The ring as it was found: the drawing kept within its area.
    const std::size_t rowBytes = std::size_t(w) * sizeof(std::uint32_t);
    if (std::memcmp(row(0), found, rowBytes) != 0 ||
        std::memcmp(row(h - 1), found + std::size_t(h - 1) * std::size_t(w), rowBytes) != 0)
        return false;
    for (int y = 1; y < h - 1; ++y) {
        const std::uint32_t *now = row(y), *was = found + std::size_t(y) * std::size_t(w);
        if (now[0] != was[0] || now[w - 1] != was[w - 1])
            return false;
    }
    // The area's pixels put and found, without the ring; the found ones as one colour when
    // they are.
    const int inner = w - 2;
    m_put.resize(std::size_t(inner) * std::size_t(h - 2));
    m_foundColour = found[std::size_t(w) + 1];
    m_foundOneColour = true;
    for (int y = 1; y < h - 1; ++y) {
        std::memcpy(m_put.data() + std::size_t(y - 1) * std::size_t(inner), row(y) + 1,
                    std::size_t(inner) * sizeof(std::uint32_t));
        const std::uint32_t *was = found + std::size_t(y) * std::size_t(w) + 1;
        for (int x = 0; x < inner && m_foundOneColour; ++x)
            m_foundOneColour = was[x] == m_foundColour;
    }
    if (m_foundOneColour) {
        m_found = {};
    } else {
        // The ring dropped: row by row in place.
        for (int y = 1; y < h - 1; ++y)
            std::memmove(m_found.data() + std::size_t(y - 1) * std::size_t(inner),
                         found + std::size_t(y) * std::size_t(w) + 1,
                         std::size_t(inner) * sizeof(std::uint32_t));
        m_found.resize(std::size_t(inner) * std::size_t(h - 2));
        m_found.shrink_to_fit();
    }
    m_counted = long(m_put.size() + m_found.size());
    keptTextPixelsHeld.fetch_add(m_counted, std::memory_order_relaxed);
    return true;
}

} // namespace zt::gfx
