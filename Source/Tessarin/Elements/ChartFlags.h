#pragma once

// IChartFlags: what the chart's build and last layout found of its boxes (free-form,
// multi-record and picture boxes, the uniform box size the chart style asks for, the height of
// the dotted-report lists' header) and the modes it is drawn in (extended texts, recomputed
// page flags, the hidden lines the paint shows). The chart hands it out (IElementHost::Flags);
// the chart's own folder answers it (CChartFlags).

namespace kvx {

class IChartFlags
{
public:
    /// Whether the tree holds free-form boxes (set by the layout).
    virtual bool HasFreeFormBoxes() const = 0;
    virtual bool HasMRBBoxes() const = 0;
    virtual bool HasPictureFields() const = 0;
    virtual void SetHasPictureFields() = 0;
    virtual bool IsUniformBoxSize() const = 0;
    virtual bool IsUniformBoxMaxWidth() const = 0;
    virtual double GetUniformBoxMaxWidth() const = 0;
    /// The height of the header of the dotted-report lists under the boxes, in inches.
    virtual double GetDotReportHeaderHeight() const = 0;
    virtual void SetDotReportHeaderHeight(double height) = 0;

    virtual bool IsExtTextMode() const = 0;
    virtual bool IsRecalcPageFlags() const = 0;
    /// Conditional formatting is always taken as in use.
    virtual bool IsCondFormInUse() const = 0;
    /// The project's show-hidden-lines setting as the paint cached it.
    virtual bool GetShowHiddenLinesFlag() const = 0;
    /// Caches the project's show-hidden-lines setting for the paint.
    virtual void SetShowHiddenLinesFlag() = 0;

protected:
    IChartFlags() = default;
    ~IChartFlags() = default;
};

} // namespace kvx
