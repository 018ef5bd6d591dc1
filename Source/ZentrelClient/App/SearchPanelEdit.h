#pragma once
// CSearchPanelEdit: the application's answer to the Search panel (ISearchPanelEdit). A default
// definition is made in one undoable step "Define Search": the search index named "Unnamed"
// with a column for each of the project's first fields (pictures left out). It runs on the
// chart model of the project's document; a chart that may not be changed or a project of no
// open document changes nothing. A definition is changed in the directory design dialog in its
// search mode (CDirectoryDlg: fields, order, labels, formats, grid lines and row colours) on an
// edit copy, saved in one step "Modify Search Settings"; a cancelled dialog or one that changed
// nothing answers false with no step.

#include "Panovex/Panels/ISearchPanelEdit.h"

#include <vector>

namespace kvx {

class CZTModel;
class IChartModelFinder;

class CSearchPanelEdit final : public ISearchPanelEdit
{
public:
    /// How many fields the default definition shows at most.
    static constexpr int kDefaultColumns = 6;

    explicit CSearchPanelEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool EditSearchIndex(XProject *project, XChIndex *index, bool createDefault) override;

    /// The fields of the default definition of `project`.
    static std::vector<int> DefaultFields(XProject *project);

private:
    bool ModifyColumns(CZTModel &model, XProject *project, XChIndex *index);

    IChartModelFinder &m_models;
};

} // namespace kvx
