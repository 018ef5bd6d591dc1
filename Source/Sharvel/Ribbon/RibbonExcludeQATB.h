#pragma once
// Nodes::CExcludeQATB: a ribbon node (a combo box, a label) never offered for the quick access
// toolbar.

#include "Sharvel/Ribbon/RibbonNode.h"

namespace kvx::nmZTUI::Ribbons::Nodes {

class CExcludeQATB : public CRibbonNode
{
public:
    explicit CExcludeQATB(EKind kind)
        : CRibbonNode(kind)
    {}

    bool IsExcludedFromQuickAccess() const override { return true; }
    const char *RuntimeClassName() const override { return "CExcludeQATB"; }
    std::unique_ptr<CRibbonNode> CloneNode() const override
    {
        auto copy = std::make_unique<CExcludeQATB>(Kind());
        copy->CopyFieldsFrom(*this);
        return copy;
    }
};

} // namespace kvx::nmZTUI::Ribbons::Nodes
