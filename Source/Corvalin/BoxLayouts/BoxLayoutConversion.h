#pragma once

// Box layouts from one generation into the other, as the host's backing services offer it
// (XBacking::ConvertBoxLayout): a version-5 layout (a grid of cells, each a list of rows of
// items, with the texts above and below the box in four further cells) into a version-6
// layout (a grid of cells, each a list of items, with four areas of rows above and below the
// box), and back. Both only add to a target that is still empty; the target receives its
// content through the layouts' own operations and through commands its project executes, so
// the step the caller opens around a conversion decides how the changes are recorded. Cells,
// rows or items a layout does not give are skipped; nothing is reported.

namespace kvxls {
class ILSBoxLayout;
}
namespace kvxl6 {
class ILSBoxLayout;
}

/// Fills `target` from `source`: one version-6 row per items row of the tallest cell of each
/// grid row (at least one), separators dropped, a line after an item as borders, a picture
/// field alone in its cell spanning the empty cells below it. Nothing without both.
void ConvertLayout5to6(kvxls::ILSBoxLayout *source, kvxl6::ILSBoxLayout *target);

/// Fills `target` from `source`: each non-empty version-6 cell becomes one items row of the
/// version-5 cell at its place (the areas above and below the box each into one cell), spans
/// and nested layouts are not carried, pictures become labels. Nothing without both, or when
/// `target` belongs to no project.
void ConvertLayout6to5(kvxl6::ILSBoxLayout *source, kvxls::ILSBoxLayout *target);
