// What the Profile panel's host decides: whether it only reads charts (then the panel is
// read-only and a profile chosen in the combo becomes the chart's own), and whether it prints
// profiles and sends them to a spreadsheet.

#include "Panovex/Profile/ProfilePanel.h"

#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Panels/IProfileEdit.h"
#include "Smorvale/Model/XIFHolder.h"

namespace kvx {

bool CProfilePanel::IsReaderHost(XChartApp *app)
{
    // Kinds 2 and 3 read charts only (the application-services object answers 2 until its
    // program says otherwise), and such a host offers no person or profile editing.
    if (!app)
        return false;
    const int kind = GetHostKind(app);
    return (kind == 2 || kind == 3) && !app->Services().Find<IProfileEdit>() &&
           !app->Services().Find<IPersonEdit>();
}

void CProfilePanel::DisablePrint()
{
    // The full application prints its profiles; only a host of another kind takes it away.
    if (AttachedApp() && GetHostKind(AttachedApp()) == 0)
        return;
    m_bPrintDisabled = true;
    UpdateToolBar();
}

void CProfilePanel::DisableSendToExcel()
{
    m_bSendToExcelDisabled = true;
    UpdateToolBar();
}

} // namespace kvx
