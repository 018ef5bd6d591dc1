#pragma once
// ZT4::CSelectionApplier: the boxes a document marks as selected, handed to the view as the
// project's pending selection: their model identifiers in decimal, separated by ";", in the
// project parameter the view selects once when it shows the chart. Without a selected box the
// parameter is left alone.

#include <vector>

namespace kvx {
class CPosition;
class CProject;
} // namespace kvx

namespace ZT4 {

class CSelectionApplier
{
public:
    /// The project parameter of the pending selection.
    static constexpr int selectionParameter = 1273;

    static void Apply(kvx::CProject &project, const std::vector<kvx::CPosition *> &selected);
};

} // namespace ZT4
