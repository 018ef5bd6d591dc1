#pragma once

// kvxutils::CreateLabel: a new label drawing in a chart, bound to an object, with the project's
// label defaults (the drawing defaults of type 8), as the wizards make the labels of the charts
// they build and the connectors and drawings make theirs. One undoable step.

namespace kvx {
class CDrawing;
class XChart;
class XObj;
} // namespace kvx

namespace kvxutils {

/// The label's options the defaults' drawing style is given: option word 1 and option word 2.
inline constexpr int labelOptions1 = 1;
inline constexpr int labelOptions2 = 32;

/// The new label bound to `object` with `binding` (CDrawing::EBinding), its look taken from the
/// label defaults; null (and nothing made) when the chart has no project or no label can be made
/// or bound. The chart holds the label: the caller receives no reference.
kvx::CDrawing *CreateLabel(kvx::XObj *object, int binding, kvx::XChart *chart);

} // namespace kvxutils
