#pragma once

// IScaleProvider: the scales a zoom dialog reads from the view it zooms, each a factor
// (1.0 = 100 %): the factor at which the whole page fits the window, at which the page width
// fits it, the limits the view accepts, and the view's present factor.

namespace kvx {

class IScaleProvider
{
public:
    virtual float GetFitPageScale() = 0;
    virtual float GetFitWidthScale() = 0;
    virtual float GetMinScale() = 0;
    virtual float GetMaxScale() = 0;
    virtual float GetCurrentScale() = 0;

protected:
    ~IScaleProvider() = default;
};

} // namespace kvx
