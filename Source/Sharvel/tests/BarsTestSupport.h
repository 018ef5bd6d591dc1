#pragma once
// What the tests of the bars and menus share: a main frame of the main program that records
// the values its bars' fields report and gives tool tips for some commands, and its data
// holders (the level control's among them).

#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Sharvel/Frame/MainFrameBase.h"

#include <map>
#include <memory>
#include <vector>

namespace kvx::test {

class CTestHoldersMap final : public nmZTUI::ToolBar::CDataHoldersMap
{
public:
    void AddGalleryHandler(int, unsigned) override {}
    nmZTUI::ToolBar::IGalleryRibbonHandleBit *GetDefaultGalleryHandler() override
    {
        return nullptr;
    }

protected:
    unsigned GalleryCommandId(nmZTUI::Ribbons::CRibbonButtonGallery *) override { return 0; }
};

class CBarsTestFrame final : public CMainFrameBase
{
public:
    explicit CBarsTestFrame(std::shared_ptr<CTestHoldersMap> holders = {})
        : CMainFrameBase(nullptr, holders)
    {}
    void OnToolbarValue(unsigned value, unsigned commandId) override
    {
        values.emplace_back(value, commandId);
    }
    bool GetToolbarTipText(unsigned commandId, QString &text) const override
    {
        const auto it = tips.find(commandId);
        if (it == tips.end())
            return false;
        text = it->second;
        return true;
    }

    unsigned GetTabDocksContextMenuID() const override { return tabMenu; }

    std::vector<std::pair<unsigned, unsigned>> values;
    unsigned tabMenu = 0;
    std::map<unsigned, QString> tips;
};

} // namespace kvx::test
