#pragma once
// The comment balloon's look measured in a picture of it, from the rules it is drawn by: for a
// balloon of w x h pixels drawn at the picture's top left, on white, into a picture of
// (w + 2) x (h + 2): the body is the rectangle from x 10 to w - 1 and y 0 to h - 1 framed one
// pixel black and filled light yellow (0xFFFFE0); its shadow, the body moved 2 right and 2
// down, black where the body does not cover it; the pointer a black line from (10, 0) to
// (0, 10) and a black triangle through (0, 7), (0, 10) and (3, 10); every other pixel left of
// the body white; the text dark on the yellow inside the frame.

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <string>
#include <vector>

namespace kvx::test {

/// What in `picture` differs from the balloon's rules (the first few faults); empty when it
/// is the balloon.
inline std::vector<std::string> balloonFaults(const QImage &picture)
{
    std::vector<std::string> faults;
    const int w = picture.width() - 2;
    const int h = picture.height() - 2;
    if (w <= 12 || h <= 11)
        return {"too small for a balloon"};
    const QColor yellow(0xFF, 0xFF, 0xE0);
    const auto white = [&picture](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        return c.alpha() == 0 || c == QColor(Qt::white);
    };
    const auto black = [&picture](int x, int y) {
        return picture.pixelColor(x, y) == QColor(Qt::black);
    };
    const auto fault = [&faults](const char *what, int x, int y) {
        if (faults.size() < 12)
            faults.push_back(std::string(what) + " at " + std::to_string(x) + "," +
                             std::to_string(y));
    };
    int dark = 0;
    for (int y = 0; y < h + 2; ++y) {
        for (int x = 0; x < w + 2; ++x) {
            const bool inBody = x >= 10 && x < w && y < h;
            const bool frame = inBody && (x == 10 || x == w - 1 || y == 0 || y == h - 1);
            const bool shadow = !inBody && x >= 12 && y >= 2;
            const bool pointer = x < 10 && (x + y == 10 || (y >= x + 7 && y <= 10));
            if (frame || shadow || pointer) {
                if (!black(x, y))
                    fault(frame ? "frame not black" : shadow ? "shadow not black"
                                                             : "pointer not black",
                          x, y);
            } else if (inBody) {
                const QColor c = picture.pixelColor(x, y);
                if (c == yellow)
                    continue;
                if (white(x, y))
                    fault("body not yellow", x, y);
                else if (c.lightness() < 128)
                    ++dark;
            } else if (!white(x, y)) {
                fault("outside the balloon not white", x, y);
            }
        }
    }
    // Right inside the lower right corner of the frame: the body's own colour.
    if (picture.pixelColor(w - 3, h - 3) != yellow)
        fault("body colour not 0xFFFFE0", w - 3, h - 3);
    if (dark < 10)
        faults.push_back("no text drawn in the body");
    return faults;
}

} // namespace kvx::test
