#pragma once
// CSearchPanelEdit: the application's answer to the Search panel (ISearchPanelEdit). A default
// definition is made in one undoable step "Unnamed": the search index named "Unnamed" with
// columns for the project's job titles and names (of names that follow each other, as a
// first, middle and last name, only the first: "Name, Name, Title, Name" shows the first name,
// the title and the last name), for the field the chart is split by where it changes, and for
// the identifier field (the key of the data the chart was made from) and the designated field
// when those rules did not show them; a chart without names and titles shows its first fields
// (pictures left out). Each column's values and heading are in Verdana 8 points, aligned left;
// the rows of both kinds are white and the grid draws its lines. It runs on the chart model of the project's document; a chart that may not be changed or a project of no
// open document changes nothing. A definition is changed in the directory design dialog in its
// search mode (CDirectoryDlg: fields, order, labels, formats, grid lines and row colours) on an
// edit copy, saved in one step "Modify Search panel"; a cancelled dialog or one that changed
// nothing answers false with no step.

#include "Panovex/Panels/ISearchPanelEdit.h"

#include <vector>

namespace kvx {

class CZTModel;
class IChartModelFinder;
class XObj;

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
    /// The face, size (as stored: -8) and alignment a default column's values and heading get.
    static constexpr const char *kDefaultFace = "Verdana";
    static constexpr int kDefaultHeight = -8;

private:
    /// A default column's two text looks, each read from the column and then given the
    /// default face, size and left alignment; false when the model refused one.
    static bool StyleColumn(CZTModel &model, XObj *column);
    /// The definition's rows, both kinds white, and its grid lines on.
    static bool StyleRows(CZTModel &model, XObj *index);
    bool ModifyColumns(CZTModel &model, XProject *project, XChIndex *index);

    IChartModelFinder &m_models;
};

} // namespace kvx
