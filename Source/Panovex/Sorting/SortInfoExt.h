#pragma once
// CSortInfoExt: sort settings that also say which boxes are sorted or exported (the entire
// chart, the active sub-chart, the selected boxes, or a set the caller fixed) and whether the
// view's selection holds any box. Its dialog is the sort dialog with the scope choice.

#include "Panovex/Sorting/SortInfo.h"

namespace kvx {

class CSortInfoExt : public CSortInfo
{
public:
    /// Which boxes: the entire chart, the active sub-chart, the selected boxes, a set the
    /// caller fixed (shown as the selection, not to be changed).
    enum EScope : int { scopeChart = 0, scopeSubChart = 1, scopeSelection = 2, scopeFixed = 3 };
    /// The extended sort dialog's template.
    static constexpr unsigned int kSortExtDialogTemplate = 12642;

    explicit CSortInfoExt(XProject *project);
    ~CSortInfoExt() override;

    /// Makes the field lists again from the project (only named fields are keys) and keeps
    /// the keys that are still sortable fields, in their order with their directions; the
    /// places left become empty and ascending. Without a project every key is emptied.
    void Update();

    using CSortInfo::doSortDlgModal;
    /// The extended sort dialog, with the same results as the sort dialog.
    virtual int doSortDlgModal(QWidget *parent);

    /// Set by the maker: the view's selection holds no box.
    bool m_noPositionsSelected = false;
    int m_scope = scopeChart;
};

} // namespace kvx
