#pragma once
// CSortExtDlg: the sort dialog with the choice of which boxes it applies to ("En&tire chart",
// "Acti&ve sub-chart", "&Selection"); "&Selection" is offered only when the view's selection
// holds boxes. OK also stores the choice.

#include "Panovex/Sorting/SortDlg.h"

class QButtonGroup;

namespace kvx {

class CSortInfoExt;

class CSortExtDlg : public CSortDlg
{
public:
    static constexpr int kEntireChart = 12608;
    static constexpr int kActiveSubChart = 12238;
    static constexpr int kSelection = 12237;

    CSortExtDlg(CSortInfoExt *settings, unsigned int templateId, QWidget *parent);
    ~CSortExtDlg() override;

    /// The sort dialog's rules, then "&Selection" enabled unless no box is selected.
    void UpdateControls() override;
    /// The scope chosen: 0 entire chart, 1 active sub-chart, 2 selection; -1 none.
    int Scope() const;
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    CSortInfoExt *m_ext;
    QButtonGroup *m_scope = nullptr;
};

} // namespace kvx
