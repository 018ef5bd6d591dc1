#pragma once
// CRenameChartDialog: the one-line name of a chart for the chart window's Rename Chart
// command. It opens with the chart's name selected; OK is offered only for a name that is
// not empty. What the name may be (not another chart's) is the command's check after OK.

#include "Panovex/Dialogs/ZTDialog.h"

class QLineEdit;
class QPushButton;

namespace kvx {

class CRenameChartDialog final : public CZTDialog
{
public:
    explicit CRenameChartDialog(const QString &name, QWidget *parent = nullptr);

    QString Name() const;
    QLineEdit *NameEdit() const { return m_edit; }

private:
    QLineEdit *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kvx
