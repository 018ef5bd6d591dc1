#pragma once
// The labels a line of the chart carries: connectors (the label drawing bound to the box that
// owns the connector, on its connectors 1 and 4 only), auxiliary lines and line drawings. A
// line's label is the first line-label drawing (kind 8) bound to it. The label commands of the
// chart window find, make and delete them here, inside the step the command keeps open on the
// document's chart model; each maker answers the label, or none when none could be made.

class QString;

namespace kvx {

class CDrawing;
class CZTModel;
class XChConnector;
class XChPosition;
class XChart;
class XObj;

namespace nmLineLabels {

/// The connector kinds that carry a label.
bool IsLabelledConnectorKind(int kind);
/// The connector's kind (its number within its box); -1 without a connector.
int ConnectorKind(XChConnector *connector);
/// The object a connector's label is bound to: the box owning it; none.
XChPosition *ConnectorLineObject(XChConnector *connector);

/// The label bound to a drawing, a box (a connector's line object) or an auxiliary line; none.
CDrawing *GetDrawingLabel(XObj *object);
CDrawing *GetConnectorLineLabel(XChConnector *connector);
CDrawing *GetAuxLineLabel(XObj *auxLine);

/// The label of a line drawing, made through the line-label property of `model`.
/// A drawing that has one keeps it as it is, its text too; none without a model.
CDrawing *CreateLabelForDrawing(XObj *drawing, CZTModel *model);
/// The label of a connector of kind 1 or 4, made the same way; an existing one is kept.
CDrawing *CreateLabelForConnector(XChConnector *connector, CZTModel *model);
/// The label of an auxiliary line of `chart`, with the project's label defaults; an existing
/// one is kept.
CDrawing *CreateLabelForAuxLine(XObj *auxLine, CZTModel *model, XChart *chart);
/// Deletes a label through `model`; false when it was not deleted.
bool DeleteLabel(CDrawing *label, CZTModel *model);

} // namespace nmLineLabels
} // namespace kvx
