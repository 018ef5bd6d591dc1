#include "Widgora/Profiles/ProfilesAgent.h"

#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/Dialogs/ItemCellFormat.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Profiles/StandartProfDlg.h"
#include "Widgora/PropList/StdPropList.h"

namespace kvx {

namespace {

/// A label cell hands over and takes its row style; a value cell never shows the text shadow.
const SItemCellKinds kProfileCellKinds = {xpProfileItemStyle, xpProfileItemStyle, xpTextShadow};

} // namespace

void CProfilesAgent::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink)
        return;
    for (const auto &[row, col] : m_page.SelectedCells())
        if (XProfDirItem *item = m_page.RowAt(row))
            HandCellProps(item->Props(), col == 0 && !m_page.IsMergedRow(row), kProfileCellKinds,
                          sink, selector);
}

bool CProfilesAgent::SetXProp(XProperty *property)
{
    if (!property)
        return false;
    bool applied = false;
    for (const auto &[row, col] : m_page.SelectedCells()) {
        XProfDirItem *item = m_page.RowAt(row);
        if (item && ApplyCellProp(item->Props(), col == 0 && !m_page.IsMergedRow(row),
                                  kProfileCellKinds, property, property->GetMembers())) {
            item->SetModified();
            applied = true;
        }
    }
    return applied;
}

bool CProfilesAgent::SetStdPropList(CStdPropList *list)
{
    if (!list)
        return false;
    bool applied = false;
    for (const XPtr<XProperty> &property : PropertiesOf(*list))
        for (const auto &[row, col] : m_page.SelectedCells()) {
            XProfDirItem *item = m_page.RowAt(row);
            if (item && ApplyCellProp(item->Props(), col == 0 && !m_page.IsMergedRow(row),
                                      kProfileCellKinds, property.Get(), 0)) {
                item->SetModified();
                applied = true;
            }
        }
    return applied;
}

} // namespace kvx
