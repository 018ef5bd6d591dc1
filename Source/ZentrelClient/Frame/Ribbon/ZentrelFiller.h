#pragma once
// CZentrelFiller: the main frame's standard tool filler. Before the bars are made it gives
// every command of the command strips its 16 x 16 picture (CCommandPictures) and the Insert
// toolbar's commands their texts; its one classic toolbar is the Insert toolbar (bar 59398,
// caption "Insert", 22 entries with separators, docked at the left of the frame and shown on
// a first start; a stored bar layout may move or hide it afterwards).

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Bars/ToolItem.h"

namespace kvx::nmZTUI::Commands {
class CCommandManager;
}

namespace kvx::nmZTUI::DataFilling {

class CZentrelFiller : public IToolFiller
{
public:
    /// The kit's command profile of the main frame.
    static constexpr const char *kProfileName = "Veltrane Zentrel 2020Profile";
    static constexpr EToolBarType kInsertToolbarType = 3;
    static constexpr unsigned kInsertToolbarId = 59398;
    /// The command that shows and hides the Insert toolbar.
    static constexpr unsigned kToggleInsertToolbar = nmCommand::kToggleInsertToolbar;
    static constexpr unsigned kNoNeighbour = 0xFFFFFFFFu;

    /// The description of the filler's toolbars by type (one for the process).
    class CToolBarButtonInfo final : public IUIToolButtonInfo
    {
    public:
        int GetButtonCount(EToolBarType type) override;
        const unsigned *GetButtons(EToolBarType type) override;
        unsigned GetDockBarId(EToolBarType type) override;
        bool IsVisible(EToolBarType type) override;
        QString GetProfileName() override;
    };

    /// `manager` gets the pictures and texts (may be none: then nothing is registered).
    explicit CZentrelFiller(Commands::CCommandManager *manager);
    ~CZentrelFiller() override;

    unsigned GetDockNeighbour(unsigned barId) override;
    void GetItems(ItemList &items) override;
    /// Registers the pictures and texts of the commands.
    void Prepare() override;
    QString GetProfileName() override;
    void OnDockingEnabled(QMainWindow *, bool) override {}

    /// The menu resource the commands were registered under: 0 before Prepare, 129 after.
    unsigned MenuResourceId() const { return m_nMenuResourceId; }
    static CToolBarButtonInfo &GetButtonInfo();

private:
    Commands::CCommandManager *m_pManager;
    unsigned m_nMenuResourceId = 0;
};

} // namespace kvx::nmZTUI::DataFilling
