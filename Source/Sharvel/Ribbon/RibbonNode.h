#pragma once
// CRibbonNode: one node of the ribbon's command tree, which knows no widget. The ribbon bar
// shows a tree of them; the fillers read one from the ribbon and file-menu documents. A node
// has a kind (the tab page collection at the root of a ribbon, a tab page, a group, a tool
// group that is a row of small controls, a button, a plain menu node, a label, a dialog
// launcher, a gallery, the file node at the root of the application button's menu), its
// basic and effective command ids, its texts, the size level and rule array that say how it is
// laid out, one word of flags (bits 0x1 and 0x2 are its display style) and its key tip and
// screen tip. A parent owns its children.

#include "Sharvel/Ribbon/RibbonScreenTip.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zt::platform {
class Archive;
}

namespace kvx::nmZTUI::Ribbons {

class CRibbonNode
{
public:
    enum class EKind {
        TabPageCollection,
        TabPage,
        Group,
        ToolGroup,
        Button,
        MenuNode,
        Label,
        DialogLauncher,
        Gallery,
        File,
    };

    /// The flag bits of the display style.
    static constexpr unsigned kDisplayStyleMask = 0x3;
    static constexpr unsigned kDefaultTextFieldWidth = 100;

    explicit CRibbonNode(EKind kind, unsigned basicId = 0, unsigned effectiveId = 0);
    CRibbonNode(const CRibbonNode &) = delete;
    CRibbonNode &operator=(const CRibbonNode &) = delete;
    virtual ~CRibbonNode();

    EKind Kind() const { return m_kind; }

    unsigned GetCmdID(bool effective = true) const { return effective ? m_effectiveId : m_basicId; }
    void SetCmdID(unsigned basicId, unsigned effectiveId)
    {
        m_basicId = basicId;
        m_effectiveId = effectiveId;
    }

    /// The text a caption shows: "&&" is one ampersand, a single "&" marks the mnemonic and is
    /// not shown.
    static QString ShownText(const QString &caption);

    const QString &GetTextInToolbar() const { return m_toolbarText; }
    void SetTextInToolbar(const QString &text) { m_toolbarText = text; }
    const QString &GetTextInMenu() const { return m_menuText; }
    void SetTextInMenu(const QString &text) { m_menuText = text; }
    const QString &GetTextMenuCaption() const { return m_menuCaption; }
    void SetTextMenuCaption(const QString &text) { m_menuCaption = text; }
    const QString &GetTextMenuExtended() const { return m_extendedText; }
    void SetTextMenuExtended(const QString &text) { m_extendedText = text; }
    /// The text the user gave the command when customising; empty for none.
    const QString &GetTextUser() const { return m_userText; }
    void SetTextUser(const QString &text) { m_userText = text; }

    int GetLParam() const { return m_parameter; }
    void SetLParam(int parameter) { m_parameter = parameter; }

    int RibbonILV_Get() const { return m_sizeLevel; }
    void RibbonILV_Set(int level) { m_sizeLevel = level; }
    std::vector<unsigned> &RibbonILE_RuleArrayGet() { return m_rules; }
    const std::vector<unsigned> &RibbonILE_RuleArrayGet() const { return m_rules; }

    unsigned GetFlags() const { return m_flags; }
    void ModifyFlags(unsigned add, unsigned remove = 0) { m_flags = (m_flags & ~remove) | add; }
    unsigned GetDisplayStyle() const { return m_flags & kDisplayStyleMask; }
    /// Sets the display style (0 default, 1 text only in menus, 2 text only, 3 image and text).
    void SetDisplayStyle(unsigned style)
    {
        ModifyFlags(style & kDisplayStyleMask, kDisplayStyleMask);
    }

    int GetTextFieldWidth() const { return m_textFieldWidth; }
    void SetTextFieldWidth(int width) { m_textFieldWidth = width; }
    int GetDropDownWidth() const { return m_dropDownWidth; }
    void SetDropDownWidth(int width) { m_dropDownWidth = width; }
    int GetDropDownHeightMax() const { return m_dropDownHeightMax; }
    int GetPopupHorizontalAlignment() const { return m_popupAlignment; }
    void SetPopupHorizontalAlignment(int alignment) { m_popupAlignment = alignment; }

    /// The key tip: one or more characters; empty for none.
    const QString &CmdKeyTip() const { return m_keyTip; }
    void CmdKeyTipSet(const QString &tip) { m_keyTip = tip; }
    const std::optional<CRibbonScreenTip> &CmdScreenTip() const { return m_screenTip; }
    void CmdScreenTipAttach(CRibbonScreenTip tip) { m_screenTip = std::move(tip); }

    QImage &LargeIcon() { return m_largeIcon; }
    const QImage &LargeIcon() const { return m_largeIcon; }
    QImage &SmallIcon() { return m_smallIcon; }
    const QImage &SmallIcon() const { return m_smallIcon; }
    /// The picture of a plain menu node.
    QImage &CustomIcon() { return m_customIcon; }
    const QImage &CustomIcon() const { return m_customIcon; }

    /// The three size pairs of a gallery (and of the file node, which is a kind of gallery).
    std::array<QSize, 3> &SizePairs() { return m_sizePairs; }
    const std::array<QSize, 3> &SizePairs() const { return m_sizePairs; }

    /// The selected page of a tab page collection; -1 for none.
    int PageSelection() const { return m_pageSelection; }
    void PageSelectionSet(int page) { m_pageSelection = page; }

    /// The node's class as a stored tree names it, and the schema of its stored fields (the
    /// high bit marks a class whose loading accepts the schemas before it).
    virtual const char *RuntimeClassName() const { return "CRibbonNode"; }
    virtual std::uint32_t Schema() const { return 1; }
    /// Stores or loads the node's own fields (not its children, not its pictures, which come
    /// from the program's resources). Loading raises the archive's exception on bytes cut
    /// short and gives false for a field out of its range.
    virtual bool Serialize(zt::platform::Archive &archive);

    /// A node of a custom style gives its style identifier; empty for every other node.
    virtual QString StyleIdentifier() const { return {}; }
    /// True for a node never offered for the quick access toolbar.
    virtual bool IsExcludedFromQuickAccess() const { return false; }

    /// A new node of the same class with this node's fields and pictures, without children.
    virtual std::unique_ptr<CRibbonNode> CloneNode() const;

    CRibbonNode *GetParentNode() const { return m_parent; }
    int GetNodeCount() const { return int(m_children.size()); }
    CRibbonNode *ElementAt(int index) const;
    /// Appends `child` at the end of the children and returns it.
    CRibbonNode *InsertNode(std::unique_ptr<CRibbonNode> child);

protected:
    /// Takes every field and picture of `other` (not its parent, not its children).
    void CopyFieldsFrom(const CRibbonNode &other);

private:
    EKind m_kind;
    unsigned m_basicId;
    unsigned m_effectiveId;
    QString m_toolbarText;
    QString m_menuText;
    QString m_menuCaption;
    QString m_extendedText;
    QString m_userText;
    int m_parameter = 0;
    int m_sizeLevel = 0;
    std::vector<unsigned> m_rules;
    unsigned m_flags = 0;
    int m_textFieldWidth = int(kDefaultTextFieldWidth);
    int m_dropDownWidth = -2;
    int m_dropDownHeightMax = 250;
    int m_popupAlignment = -1;
    QString m_keyTip;
    std::optional<CRibbonScreenTip> m_screenTip;
    QImage m_largeIcon;
    QImage m_smallIcon;
    QImage m_customIcon;
    std::array<QSize, 3> m_sizePairs{};
    int m_pageSelection = -1;
    CRibbonNode *m_parent = nullptr;
    std::vector<std::unique_ptr<CRibbonNode>> m_children;
};

} // namespace kvx::nmZTUI::Ribbons
