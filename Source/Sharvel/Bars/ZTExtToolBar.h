#pragma once
// CZTExtToolBar: the tool bar of every classic toolbar and user toolbar. It remembers the
// frame's dock bar it docks in at start (the top one unless set) and whether it starts
// visible; its buttons are the actions of the frame's command manager, a command described
// as a combo box becomes a field routed to the customise site; its tool tips come from the
// main frame when the frame gives one for the button's command.

#include <QtWidgets/QToolBar>

#include <vector>

namespace kvx::nmZTUI {
class CZTCustomizeSite;
namespace Commands {
class CCommandManager;
}
} // namespace kvx::nmZTUI

namespace kvx::nmZTUI::ToolBar {

class CZTExtToolBar : public QToolBar
{
public:
    /// The frame's dock bars.
    static constexpr unsigned kDockBarTop = 59419;
    static constexpr unsigned kDockBarLeft = 59420;
    static constexpr unsigned kDockBarRight = 59421;
    static constexpr unsigned kDockBarBottom = 59422;

    explicit CZTExtToolBar(QWidget *parent = nullptr);
    ~CZTExtToolBar() override;

    unsigned GetDockBarId() const { return m_nDockBarId; }
    void SetDockBarId(unsigned id) { m_nDockBarId = id; }
    bool IsStartVisible() const { return m_bStartVisible; }
    void SetStartVisible(bool visible) { m_bStartVisible = visible; }
    /// The bar's control id (its object name).
    unsigned GetBarId() const;
    void SetBarId(unsigned id);
    /// The dock area of a dock bar id; the top for an unknown one.
    static Qt::ToolBarArea DockArea(unsigned dockBarId);

    /// Where the buttons' actions and the fields' routes come from; none leaves the bar
    /// without buttons.
    void SetCommandSources(Commands::CCommandManager *manager, CZTCustomizeSite *site);
    /// Replaces the buttons with `count` commands of `ids` (0 is a separator); false without
    /// a command manager.
    bool SetButtons(const unsigned *ids, int count);
    /// Makes the buttons again (a command's field description changed).
    void RefreshButtons();
    const std::vector<unsigned> &ButtonIds() const { return m_buttonIds; }

    /// The tip of the button of `action`: the frame's (the bar's owner, else its parent)
    /// when it gives one for the action's command, otherwise `given`.
    QString TipText(const QAction *action, const QString &given) const;

protected:
    bool event(QEvent *event) override;

private:
    unsigned m_nDockBarId = kDockBarTop;
    bool m_bStartVisible = true;
    Commands::CCommandManager *m_pManager = nullptr;
    CZTCustomizeSite *m_pSite = nullptr;
    std::vector<unsigned> m_buttonIds;
};

} // namespace kvx::nmZTUI::ToolBar
