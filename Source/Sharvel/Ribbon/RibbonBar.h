#pragma once
// CRibbonBar: the ribbon of the main window, a widget of our own that shows a command tree
// (the kit's look is not reproduced: it takes the palette and style of the window's theme).
// The application button opens a menu of the file node, whose last entry is the gallery of the
// recent documents; the quick access toolbar stands beside it and the right-hand buttons at
// the right of the tab row; the tab row shows the tab pages; each page shows its groups as
// frames of tool buttons by size level (2 large with the text under the image, 1 small with
// the text beside it, 0 the small image alone), combo boxes, a group's dialog launcher in its
// corner, drop-down menus from the nodes' children, galleries, labels, and screen tips as rich
// tool tips. Every button triggers the command layer's action of its command.
//
// The bar is the command site of the frame's ribbon: a combo box shows and sets its command's
// data holder of the frame, the frame's gallery behaviours fill every gallery and hear the
// item chosen, and the quick access toolbar is the site's.
//
// Alt shows the key tips over the tabs and the application button, and a tab's key then
// selects its page and shows the key tips of its controls; a control's key runs its command.
// A key tip of more than one character is typed character by character.
//
// Minimised (RibbonBarMinimize.cpp), the bar shows its tab row alone: a click on a tab (or its
// key tip) shows that page until the next click, and a double click on a tab minimises the bar
// or shows it whole again.

#include "Sharvel/Bars/ZTCustomizeSite.h"
#include "Sharvel/Ribbon/RibbonButtonGallery.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <vector>

class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

namespace kvx::nmZTUI::Commands {
class CCommandManager;
}

namespace kvx::nmZTUI::Ribbons {

class CRibbonGalleryPopupMenuWnd;
class CRibbonGalleryWnd;
class CRibbonNode;
struct CToolBoxItemData;

class CRibbonBar : public QWidget, public CZTCustomizeSite
{
public:
    /// `commands` gives the action of every command id; it must outlive the bar. `frame` (may
    /// be none) gives the data holders and the gallery behaviours.
    explicit CRibbonBar(Commands::CCommandManager &commands, CMainFrameBase *frame = nullptr,
                        QWidget *parent = nullptr);
    ~CRibbonBar() override;

    CZTCustomizeSite *GetCustomizeSite() { return this; }

    /// Shows `root`'s tab page collection and file node; the bar does not own the tree. The
    /// quick access and right-hand buttons are the nodes given before (children of `root`).
    void SetButtons(const CRibbonNode *root);
    void SetQuickAccessButtons(const CRibbonNode *buttons) { m_quickAccessNode = buttons; }
    void SetRightButtons(const CRibbonNode *buttons) { m_rightNode = buttons; }

    QTabBar *Tabs() const { return m_tabs; }
    CRibbonButtonGallery *FileButton() const { return m_fileButton; }
    /// The file menu of the application button; none without a file node.
    CRibbonGalleryPopupMenuWnd *FileMenu() const;
    QToolBar *QuickAccessBar() override { return m_quickAccess; }
    QToolBar *RightButtonsBar() const { return m_rightButtons; }
    /// The tool buttons of page `page` in their order (combo boxes are not among them).
    std::vector<QToolButton *> PageButtons(int page) const;
    /// The combo boxes of page `page` in their order.
    std::vector<QWidget *> PageFields(int page) const;
    bool KeyTipsShown() const { return !m_keyTipLabels.empty(); }

    /// A key the frame's window did not use: Alt shows (or hides) the key tips and the bar
    /// takes the keys, and while they show every key goes to them. True when the bar took it.
    bool TranslateMainFrameMessage(QEvent *message);
    /// The application button's image (empty until one is set).
    QImage FileButtonImage() const { return m_fileImage; }
    void SetFileButtonImage(const QImage &image);

    /// Shows the tab row alone (`minimized`) or the pages under it again.
    void SetMinimized(bool minimized);
    bool IsMinimized() const { return m_minimized; }
    /// Minimises the bar, or shows it whole again when it is minimised.
    void OnCmdRibbonMinimize() { SetMinimized(!m_minimized); }
    /// Whether a page shows under the tab row of the minimised bar.
    bool IsPageShownWhileMinimized() const { return m_peeking; }

    /// Takes `commandId` off the bar for the rest of the run: its buttons, its items in the
    /// bar's menus, its quick access entry and its key tips go, and the customise site will
    /// not offer it again.
    void DeleteCommand(unsigned commandId);

    /// The rich text of a node's screen tip; empty when it has none.
    static QString ScreenTipText(const CRibbonNode &node);

    /// A gallery opens: the frame's gallery behaviours fill it (nothing without them).
    virtual void OnRibbonGalleryInitContent(CRibbonGalleryWnd &gallery,
                                            CRibbonGalleryPopupMenuWnd *popup,
                                            CRibbonButtonGallery *button);
    /// The user chose `item`: the popup closes, then the behaviours hear it.
    virtual void OnRibbonGalleryItemSelEndOK(CRibbonGalleryWnd &gallery,
                                             CRibbonGalleryPopupMenuWnd *popup,
                                             CRibbonButtonGallery *button, CToolBoxItemData *item);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    /// While a page shows over the minimised bar, a click anywhere ends it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct SKeyTarget
    {
        QString keyTip;
        QWidget *widget;
        int page;
    };

    QWidget *makePage(const CRibbonNode &page, int index);
    QWidget *makeGroup(const CRibbonNode &group, int page);
    void addControls(const CRibbonNode &parent, class QGridLayout *layout, int &column, int &row,
                     int page);
    QToolButton *makeButton(const CRibbonNode &node, int page);
    QWidget *makeField(const CRibbonNode &node, QWidget *parent, int page);
    /// The menu of `owner`'s children: `into` when given, else a new one under `parent`.
    QMenu *makeMenu(const CRibbonNode &owner, QWidget *parent, QMenu *into = nullptr);
    void fillGalleryOnShow(CRibbonGalleryPopupMenuWnd *popup, CRibbonButtonGallery *button);
    /// The quick access or right-hand buttons; a button with a menu drops it from its arrow.
    void fillToolBar(QToolBar *bar, const CRibbonNode *buttons);
    bool atKeyTipLevel(const SKeyTarget &target, int level) const;
    void showKeyTips(int page);
    void hideKeyTips();
    void runKeyTarget(const SKeyTarget &target);
    /// A tab clicked: on the minimised bar, its page shows (or goes again).
    void onTabClicked(int index);
    void showPageWhileMinimized(bool show);

    Commands::CCommandManager &m_commands;
    CRibbonButtonGallery *m_fileButton;
    QToolBar *m_quickAccess;
    QTabBar *m_tabs;
    QToolBar *m_rightButtons;
    QStackedWidget *m_pages;
    const CRibbonNode *m_quickAccessNode = nullptr;
    const CRibbonNode *m_rightNode = nullptr;
    std::vector<std::vector<QToolButton *>> m_pageButtons;
    std::vector<std::vector<QWidget *>> m_pageFields;
    std::vector<QObject *> m_fieldActions;
    std::vector<SKeyTarget> m_keyTargets;
    std::vector<QLabel *> m_keyTipLabels;
    int m_keyTipPage = -1;
    QString m_typedKeys;
    QImage m_fileImage;
    bool m_minimized = false;
    bool m_peeking = false;
};

} // namespace kvx::nmZTUI::Ribbons
