#pragma once
// CXPropPreview: the live preview the chart window hands the chart sheet. The chart's own
// properties show no live preview: the sheet's values reach the chart only when it applies
// them. Its one duty is to keep the project alive while the sheet is open.

#include "Smorvale/Model/XPtr.h"
#include "Stepmora/Sheets/PropPreview.h"

namespace kvx {

class XProject;

class CXPropPreview final : public IPropPreview
{
public:
    explicit CXPropPreview(XProject *project);
    ~CXPropPreview();
    CXPropPreview(const CXPropPreview &) = delete;
    CXPropPreview &operator=(const CXPropPreview &) = delete;

    void ShowPreview(CStdPropList *values) override { (void)values; }
    void EndPreview() override {}
    XProject *Project() const { return m_project.Get(); }

private:
    XPtr<XProject> m_project;
};

} // namespace kvx
