#pragma once

// The application of box designs to the positions of a sub-chart. The project asks for it at
// a few points (its own sub-chart when the document mode leaves 3); the layout layer that
// knows how to apply the designs installs its implementation here. Without one installed the
// call does nothing and answers false.

class IXFieldAssigner;

namespace kvx {
class XChSubChart;
class XChart;
} // namespace kvx

namespace kvxutils {

using SetBoxDesignsFn = bool (*)(kvx::XChSubChart *subChart, kvx::XChart *chart,
                                 IXFieldAssigner *assigner, bool flag);

/// Sets up the box designs of the positions of `subChart` (with `chart` and `assigner` when
/// given); false when nothing is installed or the sub-chart is null.
bool SetBoxDesigns(kvx::XChSubChart *subChart, kvx::XChart *chart, IXFieldAssigner *assigner,
                   bool flag);

/// Installs the implementation SetBoxDesigns runs (null removes it); answers the one it
/// replaces.
SetBoxDesignsFn InstallSetBoxDesigns(SetBoxDesignsFn fn);

} // namespace kvxutils
