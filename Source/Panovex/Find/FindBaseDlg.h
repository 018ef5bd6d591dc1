#pragma once
// CFindBaseDlg: the modeless find window. A tab strip ("Find", "Replace"; each tab's data its
// mode) over the pages the find command offers; the page shown, the tab selected, the
// window's height (in dialog units: 125 on the Find page and on the Replace page with its
// More part closed, 192 with it open, 183 on the Advanced Find page, where the tab strip
// hides) and the caption follow the find settings, and choosing a tab sets the mode. The
// window is a settings container over the holder's: pages and binders reach the same settings
// through it, and its height is its own. Enter runs the shown
// page's OK action; Escape and the caption's close its Cancel action, which closes the window
// through the settings. The window keeps no placement between runs and is never run modal;
// the find holder makes it when the find user interface is to show and deletes it when it
// closes. Unbind ends every subscription of the window and its pages at once.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Panovex/Find/Binders.h"
#include "Panovex/Find/FindSettingsContainer.h"

#include <QtCore/QPointer>

#include <map>

class QTabBar;
class QVBoxLayout;

namespace nsFind {

class IFindPage;
class IFindProcessor;
class IFindSettingsContainer;

class CFindBaseDlg final : public kvx::CZTDialog, public IFindSettingsContainer
{
public:
    /// The window's template.
    static constexpr unsigned kTemplateId = 13111;
    /// The template's width and the heights of its pages, in dialog units.
    static constexpr int kWidth = 394;
    static constexpr int kFindHeight = 125;
    static constexpr int kMoreHeight = 192;
    static constexpr int kAdvancedHeight = 183;

    CFindBaseDlg(IFindSettingsContainer *container, QWidget *parent);
    ~CFindBaseDlg() override;

    /// Places the page `processor` makes for `mode` (1 Find, 2 Replace with their tabs, 4
    /// Advanced Find without one; other modes and no processor make none), in place of an
    /// earlier page of that mode.
    void AddPage(int mode, const IFindProcessor *processor);
    /// The parent of the page of `mode`: the window for 1, 2 and 4; none for any other.
    QWidget *GetPageParent(int mode);
    /// Inserts the tab of `mode` ("Find" first, "Replace" after it; none for another mode) and
    /// selects the tab of the current mode.
    void AddTab(int mode);
    /// The page of `mode`; none.
    QWidget *Page(int mode) const;
    /// The page of the current mode; none.
    IFindPage *CurrentPage() const;
    QTabBar *Tabs() const { return m_tabs; }
    /// Ends the window's and its pages' subscriptions (the window is about to go).
    void Unbind();

    IFindHolder *GetFindHolder() override;
    CommonSettings &GetCommonSettings() override;
    ReplaceSettings &GetReplaceSettings() override;
    AdvancedSettings &GetAdvancedSettings() override;
    /// Gives the window the outer height of `dialogUnits` in its font's dialog units, keeping
    /// its position and width (never below what its controls need).
    void SetHeight(int dialogUnits) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    void selectTabOf(int mode);
    void applyHeight();

    IFindSettingsContainer *m_container;
    QTabBar *m_tabs;
    QVBoxLayout *m_pages;
    std::map<int, QPointer<QWidget>> m_pageWidgets;
    std::map<int, IFindPage *> m_pageActions;
    Utils::Binders m_binders;
    Utils::Binders m_layoutBinders;
    int m_outerHeight = 0;
};

} // namespace nsFind
