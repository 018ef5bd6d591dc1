#pragma once
// CQuickAccessBtnItem: the quick access toolbar of a first start: Save, Undo, Redo and Print,
// each with its small picture and its caption as its tip.

#include "Sharvel/Ribbon/Filler.h"

namespace kvx::nmZTUI::Ribbons {

class CQuickAccessBtnItem : public IFiller
{
public:
    /// The style flags of each button.
    static constexpr unsigned kButtonFlags = 0x10000000u;

    std::unique_ptr<CRibbonNode> GenerateNode(CZTCustomizeSite *site) override;
};

} // namespace kvx::nmZTUI::Ribbons
