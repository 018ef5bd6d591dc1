#pragma once
// CRibbonHolder: the ribbon of a main frame, made while the frame's window is created with
// the main program's provider. It owns the bar and the root of its command tree (an empty node
// with command id 0); the trees of the provider's fillers are the root's children in this
// order: the file menu, the quick access toolbar, the right-hand buttons, the tab pages (an
// empty filler, or one that yields no tree, adds nothing). Without a provider, or when the
// provider has no frame, the holder keeps a bar and an empty root but creates no window: it
// then takes no message and loads no image. The root goes before the bar.

#include "Sharvel/Frame/MainFrameRibbon.h"

#include <memory>

namespace kvx::nmZTUI::Commands {
class CCommandManager;
}

namespace kvx::nmZTUI::Ribbons {

class CRibbonBar;
class CRibbonNode;
class IRibbonDataProvider;

class CRibbonHolder final : public IMainFrameRibbon
{
public:
    /// The bar's control id.
    static constexpr unsigned kRibbonBarId = 0xE805;

    /// `provider` may be none; it must outlive the holder.
    explicit CRibbonHolder(IRibbonDataProvider *provider);
    ~CRibbonHolder() override;

    CRibbonBar *Bar() const { return m_pBar.get(); }
    const CRibbonNode &Root() const { return *m_pRoot; }

    QWidget *RibbonWindow() const override;
    /// Hands `message` to the bar when its window exists; true when the bar took it.
    bool TranslateMainFrameMessage(QEvent *message) override;
    /// The provider fills the image of the bar's application button.
    void UpdateFileButtonImage(IRibbonDataProvider *provider);
    void UpdateFileButtonImage() override { UpdateFileButtonImage(m_pProvider); }

private:
    IRibbonDataProvider *m_pProvider;
    std::unique_ptr<Commands::CCommandManager> m_pOwnCommands;
    std::unique_ptr<CRibbonBar> m_pBar;
    std::unique_ptr<CRibbonNode> m_pRoot;
    bool m_bWindow = false;
};

} // namespace kvx::nmZTUI::Ribbons
