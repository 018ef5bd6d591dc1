#pragma once
// Nodes::CCustomStyleRibbonNode: a ribbon button of a custom style; its style identifier names
// the class of button the ribbon bar makes for it, which the process-wide tool-button creator
// of the common controls gives (none for an identifier it does not know: the bar then makes a
// plain tool button).

#include "Panovex/Controls/ToolBtnCreator.h"
#include "Sharvel/Ribbon/RibbonNode.h"

#include <utility>

namespace kvx::nmZTUI::Ribbons::Nodes {

class CCustomStyleRibbonNode : public CRibbonNode
{
public:
    explicit CCustomStyleRibbonNode(QString styleId, unsigned basicId = 0,
                                    unsigned effectiveId = 0)
        : CRibbonNode(EKind::Button, basicId, effectiveId)
        , m_styleId(std::move(styleId))
    {}

    QString StyleIdentifier() const override { return m_styleId; }

    /// Stored as its class with the versionable schema 1.
    static constexpr std::uint32_t kSchema = 0x80000001u;
    const char *RuntimeClassName() const override { return "CCustomStyleRibbonNode"; }
    std::uint32_t Schema() const override { return kSchema; }
    /// The node's fields, then the style identifier (read in either text form).
    bool Serialize(zt::platform::Archive &archive) override;
    std::unique_ptr<CRibbonNode> CloneNode() const override
    {
        auto copy = std::make_unique<CCustomStyleRibbonNode>(m_styleId);
        copy->CopyFieldsFrom(*this);
        return copy;
    }

    /// The class of the node's button by its style identifier; none when the creator does not
    /// know it.
    const SToolButtonClass *ButtonClass() const
    {
        const CToolBtnCreator *creator = CToolBtnCreator::GetToolButtonCreator();
        return creator ? creator->GetButtonRTCByStrID(m_styleId) : nullptr;
    }

private:
    QString m_styleId;
};

} // namespace kvx::nmZTUI::Ribbons::Nodes
