#pragma once

// ISelectionChange: what a chart view tells the host's panels when its selection changes
// (XNotify::NotifySelectionChanged): the model objects the view shows and its selection. The
// model objects are borrowed: the model keeps them alive while the view shows them. A view
// that edits with a tool answers that tool's property agent; the constants editor of the
// view is what the criteria editors are given.

namespace kvx {

class CZTSelection;
class IConstantEdit;
class IXPropAgent;
class XChart;
class XChHierarchy;
class XChScenario;
class XChSubChart;
class XProject;

class ISelectionChange
{
public:
    virtual XProject *getXProject() const = 0;
    virtual XChScenario *getXScenario() const = 0;
    virtual XChHierarchy *getXHierarchy() const = 0;
    virtual XChart *getXChart() const = 0;
    virtual XChSubChart *getXSubchart() const = 0;
    virtual CZTSelection *getZtSelection() = 0;
    /// The property agent of the tool editing the selection; none without one.
    virtual IXPropAgent *getPropAgent() { return nullptr; }
    /// The constants editor of the chart shown; none without one.
    virtual IConstantEdit *getCnstHelper() { return nullptr; }

protected:
    ~ISelectionChange() = default;
};

} // namespace kvx
