#pragma once
// CExtPropertySheet: the option sheet of the system, a dialog that shows its pages
// (CExtPropertyPage) under a tab strip, sizes itself to the largest enabled page, can carry a
// side panel and a bottom panel that a derived sheet makes, and lays out a row of buttons
// (GetButtons: a left and a right group) below a separator, with the layout standards.
//
// Pages are made when first selected and kept until the sheet closes; OK asks the active
// page to let go and then every page made to apply, Cancel asks the active page and then
// resets every page made. Closing ends the sheet's window state (tabs, the buttons it made,
// the pages' windows, the active page), so the same sheet can be shown again from its start
// page. A resizable sheet moves its controls by anchors and, given a placement key, reopens
// where the user left it (the profile's section "ResizableSheets").

#include "Panovex/Dialogs/HelpDlg.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <utility>
#include <vector>

class QPushButton;

namespace kvx {

class CExtPropertyPage;
class CZTPropertySheetTabControl;

class CExtPropertySheet : public CHelpDlg
{
public:
    static constexpr unsigned int kTemplateId = 13089;
    static constexpr unsigned int kPlaceholderId = 13116;
    static constexpr unsigned int kSeparatorId = 13117;
    static constexpr unsigned int kOkId = 1;
    static constexpr unsigned int kCancelId = 2;
    static constexpr const char *kPlacementSection = "ResizableSheets";
    static constexpr int kLeftGroup = 0;
    static constexpr int kRightGroup = 1;

    /// One button of the row: empty text keeps the control's own; id 0 is no button; an
    /// alignment other than the two groups leaves the button where it is, hidden.
    struct ButtonInfo
    {
        QString text;
        unsigned int id = 0;
        int alignment = kRightGroup;
    };

    CExtPropertySheet(const QString &caption, QWidget *parent = nullptr, unsigned int selectPage = 0,
                      bool resizable = true, const QString &placementKey = {});
    ~CExtPropertySheet() override;

    void AddPage(CExtPropertyPage *page, bool disabled = false);
    /// Take a page out of the list (before the sheet shows).
    void RemovePage(CExtPropertyPage *page);
    void RemovePage(int index);
    int GetPageCount() const { return int(m_pages.size()); }
    CExtPropertyPage *GetPage(int index) const;
    int GetPageIndex(const CExtPropertyPage *page) const;
    int GetActiveIndex() const { return m_activeIndex; }
    CExtPropertyPage *GetActivePage() const;
    /// Shown: selects the tab; not shown yet: the page the sheet opens at.
    bool SetActivePage(int index);
    bool SetActivePage(CExtPropertyPage *page);
    /// Greys or restores a page's tab; the active page hands over to the first enabled tab.
    void DisablePage(int index, bool disable);
    /// The pages' area below the tabs, in the sheet's coordinates; empty before it shows.
    QRect GetPageRect() const;
    QWidget *GetContainerWnd() const { return m_placeholder; }
    int GetTabHeight() const { return m_tabHeight; }
    CZTPropertySheetTabControl *TabControl() const;
    QWidget *Separator() const { return m_separator; }
    /// The button or other control with `id`, null when there is none.
    QWidget *Control(unsigned int id) const;

    /// Shows the sheet without a button row (OK, Cancel and the separator hidden).
    bool CreateModeless(QWidget *parent, bool show);
    bool IsModeless() const { return m_modeless; }
    bool IsResizable() const { return m_resizable; }
    bool IsInitialising() const { return m_initialising; }
    /// Remembers the window rectangle (resizable sheets with a key only); `load` puts the
    /// remembered one back now.
    void EnableSaveRestore(bool load);
    bool IsSaveRestore() const { return m_saveRestore; }
    bool IsWizard() const { return false; }
    void SetWizardMode() {}

    /// The buttons of the row, in order; OK and Cancel in the right group by default.
    virtual void GetButtons(std::vector<ButtonInfo> &buttons);
    virtual QWidget *CreateLeftPanel() { return nullptr; }
    virtual int GetLeftPanelRatio() { return 0; }
    virtual QWidget *CreateBottomPanel() { return nullptr; }
    virtual int GetBottomPanelRatio() { return 0; }

    void accept() override;
    void reject() override;

protected:
    QPushButton *CreateButton(const ButtonInfo &info);
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    /// The window state ends: the sheet's state as constructed, its tabs, made buttons and
    /// the pages' windows gone.
    virtual void OnDestroy();

private:
    class CInnerTabCtrl;
    friend class CInnerTabCtrl;
    void ResetState();
    /// The strip asks before leaving the active page; false keeps it.
    bool AllowPageChange(int from, int to);
    void OnPageSelected(int index);
    void LayOutButtons(int grownWidth, int grownHeight);
    int Standard(int index) const;
    void SavePlacement();

    CInnerTabCtrl *m_tabs = nullptr;
    QWidget *m_placeholder = nullptr;
    QWidget *m_separator = nullptr;
    unsigned int m_startPage = 0;
    bool m_resizable;
    int m_activeIndex = -1;
    unsigned int m_selectPage;
    int m_tabHeight = 0;
    QString m_placementKey;
    bool m_initialising = true;
    bool m_modeless = false;
    bool m_saveRestore = false;
    QPointer<QWidget> m_leftPanel;
    QPointer<QWidget> m_bottomPanel;
    std::vector<std::pair<QPointer<CExtPropertyPage>, bool>> m_pages;
    QString m_caption;
    std::vector<std::pair<QPointer<QWidget>, int>> m_buttonRow;
    std::vector<QPointer<QPushButton>> m_createdButtons;
};

} // namespace kvx
