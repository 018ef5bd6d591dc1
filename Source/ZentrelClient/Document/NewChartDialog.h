#pragma once
// CNewChartDlg: the new-chart dialog: the name of a chart to add to the file (and, with a box
// selected, whether it starts as a copy of the branch below that box). Its OK road has two
// steps that also run without showing it: ChooseDefaultName ("Chart" and the number of charts
// increased by one, counted upward until no chart bears the name) and CreateChart (an empty
// name is refused with "Name is empty" and nothing is made; otherwise the chart model adds
// the chart in one step). Messages go through the process's prompter.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

class QCheckBox;
class QLineEdit;

namespace kvx {

class CZTModel;
class XChart;
class XChPosition;
class XChSubChart;

class CNewChartDlg final : public CZTDialog
{
public:
    /// A chart for `model`'s project formatted after `subChart`; `anchor` (may be null) the
    /// one box selected. `option` is kept for the callers that pass one; none is read.
    CNewChartDlg(CZTModel *model, XChSubChart *subChart, XChPosition *anchor, int option = 0,
                 QWidget *parent = nullptr);
    ~CNewChartDlg() override;

    /// The first name "Chart<n>" no chart of the project bears, n from the number of charts
    /// plus one; it fills the name field.
    QString ChooseDefaultName();
    /// Makes the chart of the name field: false, with the message, for an empty name; false
    /// when the model made none.
    bool CreateChart();
    /// The chart made; null before CreateChart succeeded.
    XChart *GetCreatedChart() const { return m_created.Get(); }

    QLineEdit *NameEdit() const { return m_nameEdit; }
    /// Null without an anchor box.
    QCheckBox *CopyBranchBox() const { return m_copyBranch; }

    void accept() override;

private:
    CZTModel *m_pModel;
    XChSubChart *m_pSubChart;
    XChPosition *m_pAnchor;
    XPtr<XChart> m_created;
    QLineEdit *m_nameEdit = nullptr;
    QCheckBox *m_copyBranch = nullptr;
};

} // namespace kvx
