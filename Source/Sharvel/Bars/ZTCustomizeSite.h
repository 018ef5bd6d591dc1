#pragma once
// CZTCustomizeSite: the frame's command site. It keeps the two lists of command ids that
// customising respects (the deleted menu commands, never offered and taken out of every menu
// tree; the fixed commands, never customised nor offered), makes the user's toolbars as the
// shell's own tool bars, and routes every text field and drop-down list of a bar to the data
// holder the main frame keeps for that command, with the frame as the sink of the user's
// choice.
//
// The customisation a user has: a command's context menu on a bar puts the command on the
// quick access toolbar or on a user toolbar, each only when both list answers allow it. There
// is no drag-and-drop customise mode of the bars; the mode flag stays for the menus, which
// neither fill nor disable anything while it is on.

#include "Panovex/ValueEntry/HolderSite.h"

#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QPainter;
class QRect;
class QToolBar;
class QWidget;

namespace kvx {
class CMainFrameBase;
}

namespace kvx::nmZTUI::ToolBar {
class CBarFieldAction;
class CToolbarDataHolder;
class CZTExtToolBar;
struct CHolderButton;
} // namespace kvx::nmZTUI::ToolBar

namespace kvx::nmZTUI {

class CZTCustomizeSite : public ToolBar::IHolderSite
{
public:
    /// `frame` may be none: then no field has a holder.
    explicit CZTCustomizeSite(CMainFrameBase *frame);
    virtual ~CZTCustomizeSite();

    void AddDeletedMenuItem(unsigned commandId) { m_deletedMenuCommands.push_back(commandId); }
    void AddNonCustomizedMenu(unsigned commandId) { m_fixedCommands.push_back(commandId); }

    /// The command trees of the site (the frame's menu bar and menus); a tree gone is skipped.
    void MenuInfoAdd(QWidget *tree);
    int MenuInfoGetCount() const { return int(m_menuTrees.size()); }
    QWidget *MenuInfoGetAt(int index) const;
    /// Takes every deleted menu command out of every command tree, sub-menus included.
    void DeleteUnusedCustomizeCmdTreeNodes();

    /// False for a deleted or a fixed command, else the site's own answer (any real command).
    virtual bool OnCanInsertCommandToAnyCategory(unsigned commandId);
    /// False for a fixed command, else true.
    virtual bool OnCanCustomizeCommand(unsigned commandId);
    /// A user toolbar named `name` with control id `id` docked at the frame's top: `bar` when
    /// given, else a new tool bar of the shell. None without a frame.
    virtual ToolBar::CZTExtToolBar *OnUserBarCreate(const QString &name, unsigned id,
                                                    ToolBar::CZTExtToolBar *bar = nullptr);

    /// The quick access toolbar (made on the frame on first use); none without a frame. A
    /// site that shows its own quick access toolbar (the ribbon) answers with that one.
    virtual QToolBar *QuickAccessBar();
    /// Puts the command of `action` on the quick access toolbar or on `bar`; false when the
    /// lists refuse it, it is there already or there is no such bar.
    bool AddToQuickAccess(QAction *action);
    bool AddToUserBar(QAction *action, QToolBar *bar);
    /// The context menu of a bar's command: the two places to put it, each enabled as the
    /// lists allow; the user toolbars are the ones this site made.
    void FillCommandContextMenu(QMenu &menu, QAction *action);

    bool IsCustomizeMode() const { return m_bCustomizeMode; }
    void SetCustomizeMode(bool on) { m_bCustomizeMode = on; }

    // ---- the fields and lists of the bars, by the command's id ----
    /// A disabled field shows an empty text, an enabled one its holder's value; the text is
    /// left as given (false) without a holder.
    bool OnTextFieldInplaceTextGet(bool enabled, unsigned commandId, QString &text);
    bool OnTextFieldInplaceTextSet(unsigned commandId, const QString &newText);
    /// Whether the frame lets `text` stand in the field of `commandId` (true without a frame).
    bool OnTextFieldVerify(unsigned commandId, const QString &text) const;
    /// The holder fills the list; false in every case.
    bool OnPopupListBoxInitContent(unsigned commandId, QListWidget &list);
    bool OnPopupListBoxSelEndOK(unsigned commandId, QListWidget &list);
    /// The holder's list size; false (the size left alone) when no holder gives one.
    bool OnPopupListBoxMeasureTrackSize(const ToolBar::CHolderButton &button, unsigned commandId,
                                        QSize &size);
    bool OnPopupListBoxItemDraw(const ToolBar::CHolderButton &button, unsigned commandId,
                                QListWidget &list, QPainter &painter, const QRect &rect, int item,
                                bool selected);
    bool OnPopupListBoxItemMeasure(const ToolBar::CHolderButton &button, unsigned commandId,
                                   QListWidget &list, int item, QSize &size);
    bool OnPopupListBoxGetStyles(unsigned commandId, unsigned &styles);

    /// The fields routed here (kept by the fields themselves).
    void AddField(ToolBar::CBarFieldAction *field);
    void RemoveField(ToolBar::CBarFieldAction *field);
    /// The fields of `commandId` show their text again (a holder's value changed).
    void RefreshFields(unsigned commandId);
    /// A holder made with the site as its site tells it its value changed.
    void RedrawCommandItems(unsigned commandId, bool) override { RefreshFields(commandId); }

    CMainFrameBase *Frame() const { return m_pFrame; }

private:
    ToolBar::CToolbarDataHolder *Holder(unsigned commandId) const;
    static bool Contains(const std::vector<unsigned> &ids, unsigned id);

    CMainFrameBase *m_pFrame;
    std::vector<unsigned> m_deletedMenuCommands;
    std::vector<unsigned> m_fixedCommands;
    std::vector<QPointer<QWidget>> m_menuTrees;
    std::vector<ToolBar::CBarFieldAction *> m_fields;
    std::vector<QPointer<QToolBar>> m_userBars;
    QPointer<QToolBar> m_pQuickAccess;
    bool m_bCustomizeMode = false;
};

} // namespace kvx::nmZTUI
