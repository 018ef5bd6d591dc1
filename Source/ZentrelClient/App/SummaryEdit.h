#pragma once
// CSummaryEdit: the application's answer to the Summary panel (ISummaryEdit). With an active
// chart view, the summary of a project of an open document that may be changed is defined or
// edited in the summary settings dialog inside one undoable step "Edit Summary" on that
// document's model: kept after OK, cancelled when the dialog is cancelled or saves nothing.

#include "Panovex/Reports/ISummaryEdit.h"

#include <functional>

class QWidget;

namespace kvx {

class IChartModelFinder;

class CSummaryEdit final : public ISummaryEdit
{
public:
    explicit CSummaryEdit(IChartModelFinder &models)
        : m_models(models)
    {}
    /// Where the dialog opens over (none: a window of its own).
    void SetParentWindow(std::function<QWidget *()> parent) { m_parent = std::move(parent); }

    bool EditSummary(XProject *project, XChSummary *summary) override;

private:
    IChartModelFinder &m_models;
    std::function<QWidget *()> m_parent;
};

} // namespace kvx
