#pragma once
// CNewLegendController (tool 26, Insert Legend): a legend placed at once when the tool is
// picked, 2 by 1 chart units in the lower left of what the window shows (at the chart's bottom
// when only its top shows), and the legend sheet (ILegendSheet) opened on it. OK keeps the
// insertion as one step "Insert legend object" with the new legend selected; Cancel takes it
// back, leaving no legend and no step. The tool then returns to the select tool.

#include "ZentrelClient/Controllers/NewShapeController.h"

namespace kvx {

class ILegendSheet;

class CNewLegendController final : public CNewShapeController
{
public:
    CONTROLLER_TYPE_ENUM GetType() const override { return CT_NEW_LEGEND; }
    int GetDrawingType() const override { return 2; }
    int GetCreateMode() const override { return 1; }
    int GetBoxShape() const override { return 1; }
    QString GetSheetTitle() const override { return {}; }
    /// The insertion opens its own step.
    QString StepName() const override { return {}; }
    void OnActivate() override;

    /// The legend sheet the application offers; none.
    static ILegendSheet *Sheet();
    /// Where the new legend goes (chart units): see the class comment. `visible` is the part of
    /// the chart the window shows, `height` the chart's height.
    static CDRect PlaceFor(const CDRect &visible, double height);
};

} // namespace kvx
