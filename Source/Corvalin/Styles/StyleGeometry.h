#pragma once

// Sizes, points and rectangles of style records, in inches.

namespace kvx {

struct CDSize
{
    double cx = 0.0;
    double cy = 0.0;
};

struct CDPoint
{
    double x = 0.0;
    double y = 0.0;
};

struct CDRect
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

} // namespace kvx
