#pragma once
// Nodes::CCustomStyleRibbonNode: a ribbon button of a custom style; its style identifier names
// the class of button the ribbon bar makes for it, which the process-wide tool-button creator
// of the common controls gives (none for an identifier it does not know: the bar then makes a
// plain tool button).

#include "Panovex/Controls/ToolBtnCreator.h"
#include "Sharvel/Ribbon/RibbonNode.h"

#include <utility>

class QToolButton;

namespace kvx::nmZTUI::Ribbons::Nodes {

class CCustomStyleRibbonNode : public CRibbonNode
{
public:
    /// A node of the class library's creation by name: no style, no command.
    CCustomStyleRibbonNode()
        : CCustomStyleRibbonNode(QString())
    {}
    /// A button of `styleId` with its command ids, its node flags and its texts in the
    /// toolbar, in menus and as the user named it, with the default widths of a node (text
    /// field 100, drop-down -2, drop-down height 250).
    explicit CCustomStyleRibbonNode(QString styleId, unsigned basicId = 0,
                                    unsigned effectiveId = 0, unsigned flags = 0,
                                    const QString &toolbarText = {},
                                    const QString &menuText = {},
                                    const QString &userText = {})
        : CRibbonNode(EKind::Button, basicId, effectiveId)
        , m_styleId(std::move(styleId))
    {
        ModifyFlags(flags);
        SetTextInToolbar(toolbarText);
        SetTextInMenu(menuText);
        SetTextUser(userText);
    }
    /// The same button made as the last child of `parent`, which owns it; none without a
    /// parent.
    static CCustomStyleRibbonNode *CreateIn(CRibbonNode *parent, QString styleId,
                                            unsigned basicId, unsigned effectiveId,
                                            unsigned flags, const QString &toolbarText,
                                            const QString &menuText, const QString &userText)
    {
        if (!parent)
            return nullptr;
        return static_cast<CCustomStyleRibbonNode *>(parent->InsertNode(
            std::make_unique<CCustomStyleRibbonNode>(std::move(styleId), basicId, effectiveId,
                                                     flags, toolbarText, menuText, userText)));
    }
    /// A copy of `other`'s fields, pictures and style (not its parent, not its children).
    CCustomStyleRibbonNode(const CCustomStyleRibbonNode &other)
        : CRibbonNode(EKind::Button)
        , m_styleId(other.m_styleId)
    {
        CopyFieldsFrom(other);
    }
    /// Takes `other`'s fields, pictures and style; the parent and the children stay.
    CCustomStyleRibbonNode &operator=(const CCustomStyleRibbonNode &other)
    {
        if (this != &other) {
            CopyFieldsFrom(other);
            m_styleId = other.m_styleId;
        }
        return *this;
    }

    QString StyleIdentifier() const override { return m_styleId; }

    /// Stored as its class with the versionable schema 1.
    static constexpr std::uint32_t kSchema = 0x80000001u;
    const char *RuntimeClassName() const override { return "CCustomStyleRibbonNode"; }
    std::uint32_t Schema() const override { return kSchema; }
    /// The node's fields, then the style identifier (read in either text form).
    bool Serialize(zt::platform::Archive &archive) override;
    std::unique_ptr<CRibbonNode> CloneNode() const override
    {
        return std::make_unique<CCustomStyleRibbonNode>(*this);
    }

    /// The class of the node's button by its style identifier; none when the creator does not
    /// know it.
    const SToolButtonClass *ButtonClass() const
    {
        const CToolBtnCreator *creator = CToolBtnCreator::GetToolButtonCreator();
        return creator ? creator->GetButtonRTCByStrID(m_styleId) : nullptr;
    }

    /// The bar made `button` for the node: a colour button takes the node's picture and draws
    /// its face from its colour. Gives the button.
    QToolButton *OnRibbonCreateBarButton(QToolButton *button) const;

private:
    QString m_styleId;
};

} // namespace kvx::nmZTUI::Ribbons::Nodes
