#pragma once
// CFindBaseDlg: the modeless find window. A tab strip ("Find", "Replace"; each tab's data its
// mode) over the pages the find command offers; the page shown, the tab selected and the
// caption follow the find settings, and choosing a tab sets the mode. Enter runs the shown
// page's OK action; Escape and the caption's close its Cancel action, which closes the window
// through the settings. The window keeps no placement between runs and is never run modal;
// the find holder makes it when the find user interface is to show and deletes it when it
// closes. Unbind ends every subscription of the window and its pages at once.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Panovex/Find/Binders.h"

#include <QtCore/QPointer>

#include <map>

class QTabBar;
class QVBoxLayout;

namespace nsFind {

class IFindPage;
class IFindSettingsContainer;

class CFindBaseDlg final : public kvx::CZTDialog
{
public:
    /// The window's template.
    static constexpr unsigned kTemplateId = 13111;

    CFindBaseDlg(IFindSettingsContainer *container, QWidget *parent);
    ~CFindBaseDlg() override;

    /// Makes the page of `mode` (1 Find, 2 Replace with their tabs, 4 Advanced Find without
    /// one; other modes make none).
    void AddPage(int mode);
    /// The page of `mode`; none.
    QWidget *Page(int mode) const;
    /// The page of the current mode; none.
    IFindPage *CurrentPage() const;
    QTabBar *Tabs() const { return m_tabs; }
    /// Ends the window's and its pages' subscriptions (the window is about to go).
    void Unbind();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void selectTabOf(int mode);

    IFindSettingsContainer *m_container;
    QTabBar *m_tabs;
    QVBoxLayout *m_pages;
    std::map<int, QPointer<QWidget>> m_pageWidgets;
    std::map<int, IFindPage *> m_pageActions;
    Utils::Binders m_binders;
};

} // namespace nsFind
