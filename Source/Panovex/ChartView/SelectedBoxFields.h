#pragma once
// CorrectFieldArrayBySelectedBoxes: narrows a list of field names to the fields that boxes
// show: the boxes of a shown selection of elements or persons, else the first-level boxes of
// the sub-chart. A field counts when a box's layout shows it (a picture field not where the
// box leaves its pictures out). Nothing changes without a sub-chart or its project, while the
// project shows its hidden fields, or when no box is found. The table exports of the chart
// view and of the Sub-charts palette narrow the fields they send to a spreadsheet with it.

#include <QtCore/QStringList>

namespace kvx {

class CZTSelection;
class XChSubChart;

void CorrectFieldArrayBySelectedBoxes(QStringList &names, XChSubChart *subChart,
                                      CZTSelection *selection);

} // namespace kvx
