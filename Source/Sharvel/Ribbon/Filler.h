#pragma once
// IFiller: what every filler of the ribbon gives, a new command tree built for the command
// site, owned by the caller from then on, or none.

#include <memory>

namespace kvx::nmZTUI {
class CZTCustomizeSite;
}

namespace kvx::nmZTUI::Ribbons {

class CRibbonNode;

class IFiller
{
public:
    virtual ~IFiller() = default;
    virtual std::unique_ptr<CRibbonNode> GenerateNode(CZTCustomizeSite *site) = 0;
};

} // namespace kvx::nmZTUI::Ribbons
