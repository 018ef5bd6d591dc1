#pragma once

// CNewProjectContent: what a new project holds when it is made with its content: the default
// content (the "Name" and "Title" field definitions in the first two built-in indexes, a chart
// whose title asks for one, the chart's box designs), or the content of a template: a full
// copy (type 0), a copy given the box design the template carries (type 1), or the starter
// chart of a branch template (type 2). Then the user becomes the author and the project a
// current chart file. Everything runs in one batch, so the project starts with no history.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CProject;
class XChart;
class XChSubChart;
class XIFHolder;
class XObj;
class XProject;
class XProperty;

class CNewProjectContent
{
public:
    /// `templateType` is the template type of `templateProject` (ignored without one).
    CNewProjectContent(CProject &project, XIFHolder *host, XProject *templateProject,
                       int templateType);
    /// Builds the content; answers the status the batch ends with.
    int Build();

private:
    void buildDefaultContent();
    void buildFromBoxDesignTemplate();
    void addFieldDefinition(std::int32_t schema, std::uint32_t nameTextId);
    XPtr<XChSubChart> addChart();
    XPtr<XChSubChart> buildStarterChart();
    void recordFieldDefinitions();
    void addTitle(XChSubChart *subChart);
    void applyTemplateBoxDesign(XChart *chart);
    void setLevelLook(XChart *chart, int level, int fieldIndex, XProperty *look);
    void finishFile();

    CProject &m_project;
    XIFHolder *m_host;
    XProject *m_template;
    int m_templateType;
    int m_builderResult = 0; ///< what the starter chart's builder answered
};

/// The full copy of `source` into `project` that emptying a project with a source makes: the
/// content, then a current chart file of no path. Runs inside the caller's batch.
void CopyWholeProject(CProject &project, XProject *source);

/// The chart-file type that goes with a file type of any kind (template, viewer, other).
int ChartFileTypeOf(int fileType);

} // namespace kvx
