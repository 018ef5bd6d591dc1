#pragma once

// ZTX::ERebindDrawing: drawings are bound to the edges or the middle of the chart area, which
// the version 4.1 layout cannot hold. Solved with the answer 0 and the current chart's header
// height, title height, width and height (inches) it moves every such drawing to the place
// its binding gives it now and clears the binding; with the answer -1 it deletes them. Any
// other answer, or the answer 0 without the four lengths, fails.

#include "Corvalin/Boundary/SaveError.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace ZTX {

class ERebindDrawing final : public CSaveError
{
public:
    static constexpr int kind = 144;
    /// The horizontal bindings (drawing style, first option word).
    static constexpr int bindCentre = 1;
    static constexpr int bindRight = 2;
    /// The vertical bindings (second option word).
    static constexpr int bindTop = 0x10;
    static constexpr int bindMiddle = 0x20;
    static constexpr int bindBottom = 0x30;

    explicit ERebindDrawing(kvx::XProject *project);

    /// Adds a bound drawing to solve.
    void AddDrawing(kvx::XObj *drawing);
    std::size_t DrawingCount() const { return m_drawings.size(); }

    bool Solve(int answer, std::span<const double> values) override;

    /// Whether `drawing` is bound to the chart area (and not to a box).
    static bool IsBound(kvx::XObj *drawing);

private:
    ~ERebindDrawing() override;
    void unbind(kvx::XObj *drawing, std::span<const double> values);

    std::vector<kvx::XPtr<kvx::XObj>> m_drawings;
};

} // namespace ZTX
