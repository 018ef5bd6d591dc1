#include "Panovex/Dialogs/ZTDialog.h"

#include "Platform/Registry/AppProfile.h"

#include <QtGui/QIcon>

namespace kvx {

CZTDialog::CZTDialog(unsigned int templateId, QWidget *parent, const QString &placementKey)
    : CHelpDlg(templateId, parent)
    , m_placementKey(placementKey)
{
    SetContextHelp(true);
}

CZTDialog::~CZTDialog() = default;

void CZTDialog::SetContextHelp(bool on)
{
    m_contextHelp = on;
    if (!IsInitialised())
        setWindowFlag(Qt::WindowContextHelpButtonHint, on);
}

void CZTDialog::OnInitDialog()
{
    CHelpDlg::OnInitDialog();
    setWindowIcon(QIcon());
    if (m_placementKey.isEmpty())
        return;
    QByteArray placement;
    if (zt::platform::getProfileBinary(QString::fromLatin1(kPlacementSection), m_placementKey,
                                       placement))
        restoreGeometry(placement);
}

void CZTDialog::hideEvent(QHideEvent *event)
{
    SavePlacement();
    CHelpDlg::hideEvent(event);
}

void CZTDialog::SavePlacement()
{
    if (m_placementKey.isEmpty() || !IsInitialised())
        return;
    zt::platform::writeProfileBinary(QString::fromLatin1(kPlacementSection), m_placementKey,
                                     saveGeometry());
}

} // namespace kvx
