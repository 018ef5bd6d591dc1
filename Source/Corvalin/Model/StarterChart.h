#pragma once

// The starter chart of a branch template: a new project made from a template of type 2 gets
// its first chart from the template's branch instead of an empty one. The template builders
// install the builder; until one is installed such a project gets the empty chart of a plain
// new project.

namespace kvx {

class XChSubChart;
class XProject;
template <class T> class XPtr;

class IStarterChartBuilder
{
public:
    /// Builds the starter chart of `templateProject` (a branch template) in `project` and
    /// hands out its sub-chart; answers a result code (0 to 9 a success).
    virtual int BuildStarterChart(XProject *project, XProject *templateProject,
                                  XPtr<XChSubChart> *out) = 0;

protected:
    ~IStarterChartBuilder() = default;
};

/// Installs the builder (null removes it; it is not owned and must outlive its use); answers
/// the one installed before.
IStarterChartBuilder *InstallStarterChartBuilder(IStarterChartBuilder *builder);
/// The installed builder, or null.
IStarterChartBuilder *StarterChartBuilder();

} // namespace kvx
