#pragma once
// CRibbonHolder: the ribbon of a main frame, made while the frame's window is created with
// the main program's provider. It owns the bar and the root of its command tree (an empty node
// with command id 0); the trees of the provider's fillers are the root's children in this
// order: the file menu, the quick access toolbar, the right-hand buttons, the tab pages (an
// empty filler, or one that yields no tree, adds nothing). Without a provider, or when the
// provider has no frame, the holder keeps a bar and an empty root but creates no window: it
// then takes no message and loads no image. The root goes before the bar.
//
// The ribbon as the user customised it is kept in a file of the user's settings folder: when
// that file holds a tree of the ribbon's parts it is shown in place of the fillers' (with their
// pictures); a file that does not read or does not fit gives the ribbon as shipped and a
// message saying so. Saving writes the tree when it differs from the shipped one, and removes
// the file when it does not (so that a later program's ribbon shows in full).

#include "Sharvel/Frame/MainFrameRibbon.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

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

    /// `provider` may be none; it must outlive the holder. `treePath` is the file of the
    /// customised ribbon (the user's by default).
    explicit CRibbonHolder(IRibbonDataProvider *provider);
    CRibbonHolder(IRibbonDataProvider *provider, QString treePath);
    ~CRibbonHolder() override;

    CRibbonBar *Bar() const { return m_pBar.get(); }
    const CRibbonNode &Root() const { return *m_pRoot; }

    QWidget *RibbonWindow() const override;
    /// Hands `message` to the bar when its window exists; true when the bar took it.
    bool TranslateMainFrameMessage(QEvent *message) override;
    /// The provider fills the image of the bar's application button.
    void UpdateFileButtonImage(IRibbonDataProvider *provider);
    void UpdateFileButtonImage() override { UpdateFileButtonImage(m_pProvider); }
    /// Writes the tree to the holder's file when it differs from the shipped one (removes the
    /// file when it does not); true without a window.
    bool SaveCustomizedTree() override;
    /// Why the stored tree was not shown at creation; empty when it was, or without one.
    const QString &StoredTreeError() const { return m_storedTreeError; }
    const QString &TreePath() const { return m_treePath; }

private:
    IRibbonDataProvider *m_pProvider;
    std::unique_ptr<Commands::CCommandManager> m_pOwnCommands;
    std::unique_ptr<CRibbonBar> m_pBar;
    std::unique_ptr<CRibbonNode> m_pRoot;
    bool m_bWindow = false;
    QString m_treePath;
    QByteArray m_shippedBytes;
    QString m_storedTreeError;
};

} // namespace kvx::nmZTUI::Ribbons
