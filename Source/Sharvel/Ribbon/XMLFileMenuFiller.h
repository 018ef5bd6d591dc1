#pragma once
// XMLFileMenuFiller: reads the file-menu document (root "filemenu") into the file node of the
// application button: its commands, their sub-menus, menu captions, extended texts, key tips
// and screen tips. The main program derives from it and answers the one lookup of an item's
// identifier.

#include "Sharvel/Ribbon/XMLFiller.h"

namespace kvx::nmZTUI::Ribbons {

class XMLFileMenuFiller : public XMLFiller
{
public:
    struct SItemInfo
    {
        unsigned commandId = 0;
        int imageId = -1;
        unsigned flags = 0;
    };

    /// The widths of the first two size pairs of the file menu.
    static constexpr int kFileMenuWidth = 250;

    explicit XMLFileMenuFiller(unsigned resourceId)
        : XMLFiller(resourceId)
    {}

protected:
    std::unique_ptr<CRibbonNode> parseXML(_xmlDoc *document) override;
    CRibbonNode *parseNode(_xmlNode *element, CRibbonNode *parent) override;

    virtual bool findItemInfo(const QString &id, SItemInfo &info) = 0;

private:
    CRibbonNode *parseFileMenu(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseMenuItem(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseExtText(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseMenuCaption(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseToolTip(_xmlNode *element, CRibbonNode *parent);
};

} // namespace kvx::nmZTUI::Ribbons
