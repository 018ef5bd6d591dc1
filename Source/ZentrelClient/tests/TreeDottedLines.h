#pragma once
// The dotted lines of the tree panel's printed outline found in a picture of a page.

#include <QtGui/QImage>

namespace kvx::test {

/// The pixel columns of `image` inside `area` (all of it when empty) holding a dotted vertical
/// line: 40 pixels down with ink broken by at least ten gaps, none longer than two pixels (text
/// leaves longer gaps, a solid line none).
inline int dottedColumns(const QImage &image, QRect area = {})
{
    area = area.isEmpty() ? image.rect() : area.intersected(image.rect());
    int columns = 0;
    const auto ink = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 200; };
    for (int x = area.left(); x <= area.right(); ++x) {
        bool found = false;
        for (int y = area.top(); y + 40 <= area.bottom() && !found; ++y) {
            int gaps = 0, gap = 0;
            bool dotted = ink(x, y);
            for (int k = 0; k < 40 && dotted; ++k) {
                if (ink(x, y + k)) {
                    gaps += gap > 0 ? 1 : 0;
                    gap = 0;
                } else {
                    dotted = ++gap <= 2;
                }
            }
            found = dotted && gaps >= 10;
        }
        columns += found ? 1 : 0;
    }
    return columns;
}

} // namespace kvx::test
