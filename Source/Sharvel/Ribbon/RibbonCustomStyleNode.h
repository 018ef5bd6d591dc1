#pragma once
// Nodes::CCustomStyleRibbonNode: a ribbon button of a custom style; its style identifier names
// the class of button the ribbon bar makes for it.

#include "Sharvel/Ribbon/RibbonNode.h"

#include <utility>

namespace kvx::nmZTUI::Ribbons::Nodes {

class CCustomStyleRibbonNode : public CRibbonNode
{
public:
    explicit CCustomStyleRibbonNode(QString styleId)
        : CRibbonNode(EKind::Button)
        , m_styleId(std::move(styleId))
    {}

    QString StyleIdentifier() const override { return m_styleId; }

private:
    QString m_styleId;
};

} // namespace kvx::nmZTUI::Ribbons::Nodes
