#pragma once

// The makers of the free objects whose classes other parts of the chart library own: a legend
// and a comment made for a drawing when the chart builds its free-object lists. Each answers a
// new element that the caller owns (null when none can be made). One place, so that a richer
// legend or comment class only changes these bodies.

namespace kvx {

class CDrawing;
class IElementHost;
class CZTFreeObj;
class XProperty;

CZTFreeObj *NewChartLegend(CDrawing *drawing, IElementHost *chart, bool masterPage);
CZTFreeObj *NewChartComment(CDrawing *drawing, IElementHost *chart);

/// Hands a change of a drawing's style to the drawing's project as one undoable command;
/// answers the project's result code, -1 without a drawing or project.
int ExecuteDrawingStyleChange(CDrawing *drawing, XProperty &change);

} // namespace kvx
