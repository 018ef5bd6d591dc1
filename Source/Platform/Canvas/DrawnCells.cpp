#include "Platform/Canvas/DrawnCells.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zt::gfx {
namespace {

/// The cells left by the canvases of one thread, the last left at the back.
struct SDrawnCellsLeft
{
    qint64 key = 0;
    DrawnCells cells;
};

constexpr std::size_t kDrawnCellsKept = 8;

std::vector<SDrawnCellsLeft> &drawnCellsLeft()
{
    thread_local std::vector<SDrawnCellsLeft> left;
    return left;
}

} // namespace

void DrawnCells::start(int width, int height, QRgb clean)
{
    if (width <= 0 || height <= 0) {
        forget();
        return;
    }
    m_width = width;
    m_height = height;
    m_columns = (width + kCell - 1) / kCell;
    m_rows = (height + kCell - 1) / kCell;
    m_clean = clean;
    m_cells.assign(std::size_t(m_columns) * std::size_t(m_rows), 0);
}

void DrawnCells::forget()
{
    m_width = m_height = m_columns = m_rows = 0;
    m_cells.clear();
}

void DrawnCells::mark(const QRectF &area)
{
    if (!known())
        return;
    if (!std::isfinite(area.left()) || !std::isfinite(area.right()) ||
        !std::isfinite(area.top()) || !std::isfinite(area.bottom())) {
        markAll();
        return;
    }
    const QRectF r = area.normalized();
    // Whole cells, a pixel beyond the area's edges on every side.
    const double left = std::floor(r.left()) - 1, top = std::floor(r.top()) - 1;
    const double right = std::ceil(r.right()) + 1, bottom = std::ceil(r.bottom()) + 1;
    if (right <= 0 || bottom <= 0 || left >= m_width || top >= m_height)
        return;
    const int c0 = int(std::max(left, 0.0)) / kCell;
    const int r0 = int(std::max(top, 0.0)) / kCell;
    const int c1 = std::min(m_columns - 1, int(std::min(right, double(m_width))) / kCell);
    const int r1 = std::min(m_rows - 1, int(std::min(bottom, double(m_height))) / kCell);
    for (int row = r0; row <= r1; ++row)
        std::fill_n(m_cells.begin() + std::ptrdiff_t(row) * m_columns + c0, c1 - c0 + 1,
                    std::uint8_t(1));
}

void DrawnCells::markAll()
{
    std::fill(m_cells.begin(), m_cells.end(), std::uint8_t(1));
}

int DrawnCells::drawnCount() const
{
    return int(std::count(m_cells.begin(), m_cells.end(), std::uint8_t(1)));
}

void DrawnCells::writeDrawn(QImage &image, QRgb value, const QRect &spared) const
{
    if (!known() || image.width() != m_width || image.height() != m_height ||
        image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    // The columns [sparedFrom, sparedTo) of the rows [sparedTop, sparedBottom) are left.
    const QRect keep = spared & QRect(0, 0, m_width, m_height);
    const int sparedTop = keep.isEmpty() ? 0 : keep.top();
    const int sparedBottom = keep.isEmpty() ? 0 : keep.bottom() + 1;
    const int sparedFrom = keep.isEmpty() ? 0 : keep.left();
    const int sparedTo = keep.isEmpty() ? 0 : keep.right() + 1;
    for (int row = 0; row < m_rows; ++row) {
        const std::uint8_t *cells = m_cells.data() + std::ptrdiff_t(row) * m_columns;
        const int y0 = row * kCell, y1 = std::min(m_height, y0 + kCell);
        for (int c = 0; c < m_columns;) {
            if (!cells[c]) {
                ++c;
                continue;
            }
            const int from = c;
            while (c < m_columns && cells[c])
                ++c;
            const int x0 = from * kCell, x1 = std::min(m_width, c * kCell);
            for (int y = y0; y < y1; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                if (y < sparedTop || y >= sparedBottom || x1 <= sparedFrom || x0 >= sparedTo) {
                    std::fill(line + x0, line + x1, value);
                    continue;
                }
                if (x0 < sparedFrom)
                    std::fill(line + x0, line + sparedFrom, value);
                if (x1 > sparedTo)
                    std::fill(line + sparedTo, line + x1, value);
            }
        }
    }
}

DrawnCells DrawnCells::take(qint64 key, int width, int height)
{
    std::vector<SDrawnCellsLeft> &left = drawnCellsLeft();
    for (auto it = left.begin(); it != left.end(); ++it)
        if (it->key == key) {
            DrawnCells cells = std::move(it->cells);
            left.erase(it);
            if (cells.width() != width || cells.height() != height)
                cells.forget();
            return cells;
        }
    return {};
}

void DrawnCells::leave(qint64 key, DrawnCells cells)
{
    if (!cells.known())
        return;
    std::vector<SDrawnCellsLeft> &left = drawnCellsLeft();
    left.erase(std::remove_if(left.begin(), left.end(),
                              [key](const SDrawnCellsLeft &l) { return l.key == key; }),
               left.end());
    if (left.size() >= kDrawnCellsKept)
        left.erase(left.begin());
    left.push_back({key, std::move(cells)});
}

} // namespace zt::gfx
