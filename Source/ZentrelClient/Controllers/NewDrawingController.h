#pragma once
// CNewDrawingController: the base of the tools that put floating drawings on the chart page
// (shapes, text objects, pictures, lines). It adds the drawing type the tool writes into the
// new drawing and the model's creation mode, carries the drawing property kinds of its type,
// loads the chart's stored defaults for drawings of its type, and keeps its type in the
// drawing style whatever the format sheets offer. Rectangles snap to the view's grid and the
// view shows the size of a dragged rectangle.

#include "ZentrelClient/Controllers/NewController.h"

namespace kvx {

class CNewDrawingController : public CNewController
{
public:
    /// The model's creation mode (0; a legend answers 1).
    virtual int GetCreateMode() const { return 0; }
    /// 1 line, 2 shape, 4 text object, 6 picture object.
    virtual int GetDrawingType() const = 0;

    int GetPropIds(const int **ids) const override;
    /// The base's rule; a drawing style then carries the tool's type (bit 1 of its second
    /// option word cleared) and brings no anchor.
    bool PreAnalyze(XProperty *property) override;
    /// The chart's defaults of the tool's type; a chart that keeps none of the drawing style
    /// or of the tool's own style (OwnStyleId) gives the tool fresh ones, so that the tool
    /// creates on every chart.
    void LoadDefaults(IXPropSink *receiver) override;
    /// The style kind that says what the tool draws (a shape's box style, a line's line
    /// style); none by default.
    virtual EXProperty OwnStyleId() const { return xpNone; }
    bool SupportsGrid() const override { return true; }
    bool ShowsTrackerSize() const override { return true; }

protected:
    /// The chart's defaults of `type` handed to `receiver` through the tool's selector.
    void LoadDrawingDefaults(int type, IXPropSink *receiver);
};

} // namespace kvx
