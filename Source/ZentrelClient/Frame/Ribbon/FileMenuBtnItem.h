#pragma once
// CFileMenuBtnItem: the filler of the application menu behind the application button, the
// document 957 read by the shell's file-menu reader. An entry's id text is looked up in the
// application-menu table (copied into a map on the first lookup and kept for the process; the
// comparison is exact) for its command, large picture and style flags.

#include "Sharvel/Ribbon/XMLFileMenuFiller.h"

namespace kvx::nmZTUI::Ribbons {

class CFileMenuBtnItem : public XMLFileMenuFiller
{
public:
    static constexpr unsigned kResourceId = 957;

    CFileMenuBtnItem()
        : XMLFileMenuFiller(kResourceId)
    {}

    /// The record of entry `id`; false, the record left alone, for an id not in the table.
    bool FindFileMenuItem(const QString &id, SItemInfo &info);

protected:
    bool findItemInfo(const QString &id, SItemInfo &info) override
    {
        return FindFileMenuItem(id, info);
    }
};

} // namespace kvx::nmZTUI::Ribbons
