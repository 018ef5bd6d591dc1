#pragma once
// An affine transform of the plane in the GDI+ element order (m11, m12, m21, m22, dx, dy):
// a point (x, y) maps to (x m11 + y m21 + dx, x m12 + y m22 + dy).

#include "Platform/Canvas/CanvasTypes.h"

#include <array>

namespace zt::gfx {

class Matrix
{
public:
    constexpr Matrix() = default;
    constexpr Matrix(double m11, double m12, double m21, double m22, double dx, double dy)
        : m_e{m11, m12, m21, m22, dx, dy}
    {}
    static constexpr Matrix translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static constexpr Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    /// The six elements, in GDI+ order.
    constexpr const std::array<double, 6> &elements() const { return m_e; }
    constexpr double dx() const { return m_e[4]; }
    constexpr double dy() const { return m_e[5]; }

    PointF map(PointF p) const;
    /// The bounding rectangle of the mapped corners.
    RectF mapRect(const RectF &r) const;
    /// `this` applied first, then `then`.
    Matrix then(const Matrix &then) const;
    /// GDI+ prepend order: `first` applied before `this`.
    Matrix prepended(const Matrix &first) const { return first.then(*this); }
    /// The inverse; false (and the identity) when the transform has no inverse.
    bool inverted(Matrix &out) const;
    bool isIdentity() const { return *this == Matrix(); }
    bool isFinite() const;

    friend constexpr bool operator==(const Matrix &, const Matrix &) = default;

private:
    std::array<double, 6> m_e{1, 0, 0, 1, 0, 0};
};

} // namespace zt::gfx
