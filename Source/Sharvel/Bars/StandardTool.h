#pragma once
// IToolBar: the frame's interface to its classic toolbars. CStandardTool makes them from the
// main program's tool filler: one shell tool bar per listed item, set up by the item's
// initialiser, docked in list order, a bar whose neighbour is listed in the row below that
// neighbour (a toolbar break before it), one whose neighbour is not listed docked alone in
// its area; a bar that starts invisible is hidden after docking. The bars' layout is restored
// from the application's stored settings (the frame's saved state), and the tool keeps the
// frame's menu bar, whose window it does not make.

#include "Platform/Registry/Registry.h"
#include "Sharvel/Frame/MainFrameBase.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <vector>

class QEvent;


namespace kvx::nmZTUI {
class CZTCustomizeSite;
namespace Commands {
class CCommandManager;
}
namespace DataFilling {
class IToolFiller;
}
} // namespace kvx::nmZTUI

namespace kvx::nmZTUI::ToolBar {

class CZTExtMenuBar;
class CZTExtToolBar;

class IToolBar
{
public:
    virtual ~IToolBar() = default;
    virtual bool Destroy() = 0;
    virtual bool LoadBarState(const QString &company, const QString &product,
                              const QString &section, zt::platform::RegRoot rootKey,
                              int unused) = 0;
    virtual bool SaveBarState(const QString &company, const QString &product,
                              const QString &section, zt::platform::RegRoot rootKey,
                              int unused) = 0;
    virtual bool TranslateMainFrameMessage(QEvent *event) = 0;
    /// Not used by the shell.
    virtual void Reserved() = 0;
    virtual void Create(DataFilling::IToolFiller *filler) = 0;
    virtual void AfterCreate(DataFilling::IToolFiller *filler) = 0;
};

class CStandardTool : public IToolBar
{
public:
    /// The entry of the bars' saved layout in its section.
    static constexpr const char *kBarStateValue = "BarState";

    /// `manager` gives the bars their buttons and `site` routes their fields; both may be
    /// none and are not owned.
    explicit CStandardTool(CMainFrameBase *frame, Commands::CCommandManager *manager = nullptr,
                           CZTCustomizeSite *site = nullptr);
    ~CStandardTool() override;

    /// Destroys the bars and the menu bar; false, nothing destroyed, without a frame or when
    /// the menu bar's window was never made.
    bool Destroy() override;
    /// Restores the layout of the frame's bars from value "BarState" of
    /// Software\<company>\<product>\<section> under `rootKey`; false without a frame, without
    /// that value or when it does not apply.
    bool LoadBarState(const QString &company, const QString &product, const QString &section,
                      zt::platform::RegRoot rootKey, int unused) override;
    /// Nothing is saved here (the frame saves its layout); false.
    bool SaveBarState(const QString &, const QString &, const QString &, zt::platform::RegRoot,
                      int) override
    {
        return false;
    }
    bool TranslateMainFrameMessage(QEvent *event) override;
    void Reserved() override {}
    void Create(DataFilling::IToolFiller *filler) override;
    void AfterCreate(DataFilling::IToolFiller *filler) override;

    CZTExtMenuBar *MenuBar() const { return m_pMenuBar; }
    /// The bars made that still exist, in list order.
    std::vector<CZTExtToolBar *> Bars() const;

private:
    void DeleteBars();

    QPointer<CMainFrameBase> m_pFrame;
    Commands::CCommandManager *m_pManager;
    CZTCustomizeSite *m_pSite;
    QPointer<CZTExtMenuBar> m_pMenuBar;
    /// A bar the frame took with it is null here.
    std::vector<QPointer<CZTExtToolBar>> m_bars;
};

} // namespace kvx::nmZTUI::ToolBar
