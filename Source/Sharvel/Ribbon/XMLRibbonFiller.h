#pragma once
// XMLRibbonFiller: reads the ribbon document (root "ribbons") into a tab page collection of
// tab pages, groups, tool groups, buttons, combo boxes, labels, dialog launchers, galleries and
// their menus, key tips and screen tips. The document gives structure, texts and string
// identifiers; the main program derives from this filler and answers the nine lookups that
// turn an identifier into command ids, bitmaps and flags. A lookup's answer whether it knew
// the identifier is not looked at: an unknown one leaves the record as it was given.

#include "Sharvel/Ribbon/XMLFiller.h"

namespace kvx::nmZTUI::Ribbons {

class XMLRibbonFiller : public XMLFiller
{
public:
    struct SGroupInfo
    {
        int imageId = -1;
        unsigned commandId = 0;
    };
    struct SButtonInfo
    {
        unsigned commandId = 0;
        int imageId = -1;
        /// Bits 0-1: 1 large image, 2 small image; 0x4 a small image with its text; 0x8 the
        /// menu flag 0x8 instead of 0x40; 0x10 the flag 0x20 on a plain button.
        unsigned displayFlags = 0;
    };
    struct SMenuItemInfo
    {
        unsigned commandId = 0;
        int imageId = -1;
    };
    struct SComboInfo
    {
        unsigned commandId = 0;
        int editable = 1;
        int textFieldWidth = 100;
        int dropDownWidth = -2;
        unsigned flags = 0;
    };
    struct SCheckBoxInfo
    {
        unsigned commandId = 0;
    };
    struct SLauncherInfo
    {
        unsigned commandId = 0;
    };
    struct SToolTipInfo
    {
        int bitmapId = -1;
    };
    struct SGalleryInfo
    {
        unsigned commandId = 0;
        int imageId = -1;
        int itemWidth = 0;
        int firstItemCount = 0;
        int endItemCount = 0;
    };

    explicit XMLRibbonFiller(unsigned resourceId)
        : XMLFiller(resourceId)
    {}

protected:
    std::unique_ptr<CRibbonNode> parseXML(_xmlDoc *document) override;
    CRibbonNode *parseNode(_xmlNode *element, CRibbonNode *parent) override;

    virtual bool findGroupInfo(const QString &id, SGroupInfo &info) = 0;
    virtual bool findButtonInfo(const QString &id, SButtonInfo &info) = 0;
    virtual bool findMenuItemInfo(const QString &id, SMenuItemInfo &info) = 0;
    virtual bool findComboInfo(const QString &id, SComboInfo &info) = 0;
    virtual bool findCheckBoxInfo(const QString &id, SCheckBoxInfo &info) = 0;
    virtual bool findLauncherInfo(const QString &id, SLauncherInfo &info) = 0;
    virtual bool findToolTipInfo(const QString &id, SToolTipInfo &info) = 0;
    virtual bool findGalleryInfo(const QString &id, SGalleryInfo &info) = 0;
    /// A fresh command id (for a tool group or a label).
    virtual unsigned newNodeId() = 0;

private:
    CRibbonNode *parseRibbons(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseRibbon(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseGroup(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseSubGroup(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseButton(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseFontColorPicker(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseCombo(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseMenu(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseMenuItem(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseLabel(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseCheckBox(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseToolTip(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseLauncher(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseCstPopup(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseGallery(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseSeparator(_xmlNode *element, CRibbonNode *parent);
    CRibbonNode *parseCustom(_xmlNode *element, CRibbonNode *parent);
    /// The size level, icons and rule of a button or custom button from its display flags.
    void applyButtonLayout(CRibbonNode &node, const SButtonInfo &info);
};

} // namespace kvx::nmZTUI::Ribbons
