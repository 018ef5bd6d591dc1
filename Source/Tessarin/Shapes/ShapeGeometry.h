#pragma once

// Geometry the outline classes share: the finite-only path figures every outline is built
// from, flattened elliptic arcs and pies, the rectangle sweep band and the side test of the
// vertex bands. Every figure maker here drops a figure that holds a non-finite value, so no
// outline, inner path or band ever carries NaN into a canvas, whatever rectangle it was
// asked about.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Canvas/CanvasTypes.h"
#include "Platform/Gdi/Geometry.h"

#include <vector>

namespace zt::gfx {
class CanvasPath;
}

namespace kvx::shapegeometry {

using zt::gfx::PointF;

/// Both sides positive and finite: the rectangles every division of the outlines needs.
bool hasArea(const CDRect &rect);
double centreX(const CDRect &rect);
double centreY(const CDRect &rect);

/// A length in inches in a path's unit: pixels at the screen's vertical resolution, points,
/// and inches for every other unit.
double inchesInUnit(double inches, zt::gfx::PageUnit unit);
/// The screen's vertical resolution, pixels per inch.
double screenDpiY();

/// A closed (or open) figure of the points; nothing when a point is not finite or there are
/// fewer than two.
void addFigure(zt::gfx::CanvasPath &path, const std::vector<PointF> &points, bool closed = true);
void addRectangle(zt::gfx::CanvasPath &path, const CDRect &rect);
void addEllipse(zt::gfx::CanvasPath &path, const CDRect &rect);

/// Appends the points of the arc of the ellipse filling `box`, from `startDegrees` sweeping
/// `sweepDegrees` (GDI+ angles: degrees clockwise from the positive x axis, measured as the
/// direction from the centre), flattened into short segments. The first point is included.
void appendArc(std::vector<PointF> &points, const CDRect &box, double startDegrees,
               double sweepDegrees);
/// A closed pie of the ellipse in `box`: the centre and the arc.
void addPie(zt::gfx::CanvasPath &path, const CDRect &box, double startDegrees, double sweepDegrees);

/// The band one polygon sweeps between the rectangles `source` and `target`: the two corners
/// of each that bound the swept area, joined.
void addRectangleSweepBand(zt::gfx::CanvasPath &path, const CDRect &source, const CDRect &target);

/// The interior rectangle of a triangle drawn inside a rectangle (apex up at the top centre,
/// or down at the bottom centre): `rect` deflated by the border width a, its base side moved
/// in by d = (a - b) / 2, then the triangle of the result inset by d along its slanted edges.
/// A rectangle left without area is only deflated.
CDRect innerTriangleInRectangle(const CDRect &rect, double a, double b, bool apexDown);
/// The open polyline of a triangle inside a rectangle: its base corners on `rect`, its apex
/// on `rect` deflated by penWidth / 2 (the apex's pen stays inside).
std::vector<PointF> innerTrianglePolyline(const CDRect &rect, double penWidth, bool apexDown);

/// Which side of the line through p and q the point x lies on: the sign tells.
double sideOf(PointF p, PointF q, PointF x);

/// Integer GDI figures drawn as polygons: the ellipse filling `rect`, and the rectangle with
/// elliptic corners of `cornerWidth` by `cornerHeight` (GDI Ellipse and RoundRect).
std::vector<zt::platform::Point> gdiEllipsePoints(const zt::platform::Rect &rect);
std::vector<zt::platform::Point> gdiRoundRectPoints(const zt::platform::Rect &rect, int cornerWidth,
                                                    int cornerHeight);

} // namespace kvx::shapegeometry
