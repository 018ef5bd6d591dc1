#include "ZentrelClient/Frame/Ribbon/FileMenuBtnItem.h"

#include "ZentrelClient/Frame/Ribbon/RibbonTableMap.h"

namespace kvx::nmZTUI::Ribbons {

bool CFileMenuBtnItem::FindFileMenuItem(const QString &id, SItemInfo &info)
{
    static const Tables::CTableMap<SItemInfo> map(Tables::FileMenuItems());
    return map.Find(id, info);
}

} // namespace kvx::nmZTUI::Ribbons
