#include "Sharvel/Ribbon/XMLFileMenuFiller.h"

#include "Sharvel/Ribbon/RibbonNode.h"

#include <libxml/tree.h>

#include <cstring>

namespace kvx::nmZTUI::Ribbons {

namespace {

bool fileMenuElementIs(_xmlNode *element, const char *name)
{
    return std::strcmp(reinterpret_cast<const char *>(element->name), name) == 0;
}

} // namespace

std::unique_ptr<CRibbonNode> XMLFileMenuFiller::parseXML(_xmlDoc *document)
{
    auto file = std::make_unique<CRibbonNode>(CRibbonNode::EKind::File);
    recParseDocument(document, file.get());
    return file;
}

CRibbonNode *XMLFileMenuFiller::parseNode(_xmlNode *element, CRibbonNode *parent)
{
    if (element->type != XML_ELEMENT_NODE || !parent)
        return nullptr;
    if (fileMenuElementIs(element, "filemenu"))
        return parseFileMenu(element, parent);
    if (fileMenuElementIs(element, "item"))
        return parseMenuItem(element, parent);
    if (fileMenuElementIs(element, "text"))
        return parseExtText(element, parent);
    if (fileMenuElementIs(element, "menucaption"))
        return parseMenuCaption(element, parent);
    if (fileMenuElementIs(element, "tooltip"))
        return parseToolTip(element, parent);
    if (fileMenuElementIs(element, "hotkey")) {
        parseHotKey(element, parent);
        return parent;
    }
    return nullptr;
}

CRibbonNode *XMLFileMenuFiller::parseFileMenu(_xmlNode *, CRibbonNode *parent)
{
    parent->SizePairs()[0].setWidth(kFileMenuWidth);
    parent->SizePairs()[1].setWidth(kFileMenuWidth);
    return parent;
}

CRibbonNode *XMLFileMenuFiller::parseMenuItem(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    QString id;
    readCaption(element, caption);
    readNodeID(element, id);
    SItemInfo info;
    findItemInfo(id, info);
    auto item =
        std::make_unique<CRibbonNode>(CRibbonNode::EKind::Button, info.commandId, info.commandId);
    item->SetTextInMenu(caption);
    item->ModifyFlags(info.flags);
    LoadBMP32(item->LargeIcon(), info.imageId);
    return parent->InsertNode(std::move(item));
}

CRibbonNode *XMLFileMenuFiller::parseExtText(_xmlNode *element, CRibbonNode *parent)
{
    parent->SetTextMenuExtended(textOf(element));
    return parent;
}

CRibbonNode *XMLFileMenuFiller::parseMenuCaption(_xmlNode *element, CRibbonNode *parent)
{
    parent->SetTextMenuCaption(textOf(element));
    return parent;
}

CRibbonNode *XMLFileMenuFiller::parseToolTip(_xmlNode *element, CRibbonNode *parent)
{
    CRibbonScreenTip tip;
    readCaption(element, tip.caption);
    readMainText(element, tip.mainText);
    parent->CmdScreenTipAttach(std::move(tip));
    return parent;
}

} // namespace kvx::nmZTUI::Ribbons
