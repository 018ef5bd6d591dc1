#pragma once
// CSearchPanelEdit: the application's answer to the Search panel (ISearchPanelEdit). A default
// definition is made in one undoable step "Define Search": the search index named "Unnamed"
// with columns for the project's job titles and names (of names that follow each other, as a
// first, middle and last name, only the first: "Name, Name, Title, Name" shows the first name,
// the title and the last name), for the field the chart is split by where it changes, and for
// the identifier field (the key of the data the chart was made from) and the designated field
// when those rules did not show them; a chart without names and titles shows its first fields
// (pictures left out). It runs on the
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
    /// How many of the first fields a chart without names and titles shows at most.
    static constexpr int kDefaultColumns = 6;

    explicit CSearchPanelEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool EditSearchIndex(XProject *project, XChIndex *index, bool createDefault) override;

    /// The fields of the default definition of `project`, in column order (a split field that
    /// is also the identifier field shows twice).
    static std::vector<int> DefaultFields(XProject *project);

private:
    bool ModifyColumns(CZTModel &model, XProject *project, XChIndex *index);

    IChartModelFinder &m_models;
};

} // namespace kvx
