#pragma once
// CRibbonFiller: the filler of the main frame's tab pages, the ribbon document 953 read by the
// shell's ribbon reader. It answers the reader's lookups from the id tables (RibbonTables.h):
// each table is copied into a map on its first lookup and kept for the process; lookups
// compare the id text exactly (letter case counts). An id no table holds answers false and
// leaves the record as the reader gave it. Groups, labels and sub-groups, which have no
// command of their own, get fresh ids from a process-wide counter (62001 first, rising in the
// order they are read); those ids only keep the nodes apart and have no handler.

#include "Sharvel/Ribbon/XMLRibbonFiller.h"

namespace kvx::nmZTUI::Ribbons {

class CRibbonFiller : public XMLRibbonFiller
{
public:
    static constexpr unsigned kResourceId = 953;
    /// The counter's start: the first fresh id is one above it.
    static constexpr unsigned kFirstDynamicCommandBase = 62000;

    CRibbonFiller()
        : XMLRibbonFiller(kResourceId)
    {}

    /// A fresh command id: the counter plus one (62001 on the first call of the process).
    static unsigned NextDynamicCommandID();

    bool FindGroup(const QString &id, SGroupInfo &info);
    /// A stored command of -1 is replaced by a fresh id.
    bool FindButton(const QString &id, SButtonInfo &info);
    bool FindMenuItem(const QString &id, SMenuItemInfo &info);
    bool FindCombo(const QString &id, SComboInfo &info);
    bool FindCheckBox(const QString &id, SCheckBoxInfo &info);
    bool FindLauncher(const QString &id, SLauncherInfo &info);
    bool FindToolTipImage(const QString &id, SToolTipInfo &info);
    bool FindGallery(const QString &id, SGalleryInfo &info);

protected:
    bool findGroupInfo(const QString &id, SGroupInfo &info) override { return FindGroup(id, info); }
    bool findButtonInfo(const QString &id, SButtonInfo &info) override
    {
        return FindButton(id, info);
    }
    bool findMenuItemInfo(const QString &id, SMenuItemInfo &info) override
    {
        return FindMenuItem(id, info);
    }
    bool findComboInfo(const QString &id, SComboInfo &info) override { return FindCombo(id, info); }
    bool findCheckBoxInfo(const QString &id, SCheckBoxInfo &info) override
    {
        return FindCheckBox(id, info);
    }
    bool findLauncherInfo(const QString &id, SLauncherInfo &info) override
    {
        return FindLauncher(id, info);
    }
    bool findToolTipInfo(const QString &id, SToolTipInfo &info) override
    {
        return FindToolTipImage(id, info);
    }
    bool findGalleryInfo(const QString &id, SGalleryInfo &info) override
    {
        return FindGallery(id, info);
    }
    unsigned newNodeId() override { return NextDynamicCommandID(); }
};

} // namespace kvx::nmZTUI::Ribbons
