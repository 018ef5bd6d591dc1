#pragma once

// Line labels: the label drawings (type 8) bound to a box's reporting line or to a line
// drawing, made, deleted and given their text as steps of the project.

#include "Corvalin/Drawings/Drawing.h"

#include <QString>

namespace kvx::drawing_labels {

/// The first line label bound to `object` (a box or a line drawing); null when none.
CDrawing *FirstLabelOf(CDataUnknown *object);
/// Makes, in `chart` and as one undoable step, a line label bound to `object` with
/// `binding` (a box or a drawing binding); null when the chart has no project or the label
/// cannot be made or bound.
CDrawing *CreateLabel(CDataUnknown *object, CDrawing::EBinding binding, CDataUnknown *chart);
/// Deletes a label as one undoable step.
void DeleteLabel(CDrawing *label);
/// The label's text, or the empty text without a label.
QString LabelText(CDrawing *label);
/// Gives the label that text as one undoable step.
void SetLabelText(CDrawing *label, const QString &text);

} // namespace kvx::drawing_labels
