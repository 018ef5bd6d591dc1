#include "Sharvel/Ribbon/XMLRibbonFiller.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Ribbon/RibbonCustomStyleNode.h"
#include "Sharvel/Ribbon/RibbonExcludeQATB.h"
#include "Sharvel/Ribbon/RibbonNode.h"

#include <libxml/tree.h>

#include <cstring>

namespace kvx::nmZTUI::Ribbons {

namespace {

using EKind = CRibbonNode::EKind;

bool ribbonElementIs(_xmlNode *element, const char *name)
{
    return std::strcmp(reinterpret_cast<const char *>(element->name), name) == 0;
}

// Widths in device-independent pixels: Qt scales the whole window for the screen, so a width
// passes through unchanged.
int ribbonScaledWidth(int width)
{
    return width;
}

} // namespace

std::unique_ptr<CRibbonNode> XMLRibbonFiller::parseXML(_xmlDoc *document)
{
    auto collection = std::make_unique<CRibbonNode>(EKind::TabPageCollection);
    recParseDocument(document, collection.get());
    if (collection->GetNodeCount() > 0)
        collection->PageSelectionSet(0);
    return collection;
}

CRibbonNode *XMLRibbonFiller::parseNode(_xmlNode *element, CRibbonNode *parent)
{
    using Parser = CRibbonNode *(XMLRibbonFiller::*)(_xmlNode *, CRibbonNode *);
    static const struct
    {
        const char *name;
        Parser parser;
    } parsers[] = {
        {"ribbons", &XMLRibbonFiller::parseRibbons},
        {"ribbon", &XMLRibbonFiller::parseRibbon},
        {"group", &XMLRibbonFiller::parseGroup},
        {"subgroup", &XMLRibbonFiller::parseSubGroup},
        {"button", &XMLRibbonFiller::parseButton},
        {"fontcolorpicker", &XMLRibbonFiller::parseFontColorPicker},
        {"custom", &XMLRibbonFiller::parseCustom},
        {"custompopup", &XMLRibbonFiller::parseCstPopup},
        {"combo", &XMLRibbonFiller::parseCombo},
        {"checkbox", &XMLRibbonFiller::parseCheckBox},
        {"label", &XMLRibbonFiller::parseLabel},
        {"launcher", &XMLRibbonFiller::parseLauncher},
        {"gallery", &XMLRibbonFiller::parseGallery},
        {"menu", &XMLRibbonFiller::parseMenu},
        {"menuitem", &XMLRibbonFiller::parseMenuItem},
        {"separator", &XMLRibbonFiller::parseSeparator},
        {"tooltip", &XMLRibbonFiller::parseToolTip},
        {"hotkey", nullptr},
    };
    if (element->type != XML_ELEMENT_NODE || !parent)
        return nullptr;
    for (const auto &entry : parsers) {
        if (!ribbonElementIs(element, entry.name))
            continue;
        if (!entry.parser) {
            parseHotKey(element, parent);
            return parent;
        }
        return (this->*entry.parser)(element, parent);
    }
    return nullptr;
}

CRibbonNode *XMLRibbonFiller::parseRibbons(_xmlNode *, CRibbonNode *parent)
{
    return parent;
}

CRibbonNode *XMLRibbonFiller::parseRibbon(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    readCaption(element, caption);
    auto page = std::make_unique<CRibbonNode>(EKind::TabPage);
    page->SetTextInToolbar(caption);
    page->SetLParam(0);
    return parent->InsertNode(std::move(page));
}

CRibbonNode *XMLRibbonFiller::parseGroup(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    QString id;
    readCaption(element, caption);
    readNodeID(element, id);
    SGroupInfo info;
    findGroupInfo(id, info);
    auto group = std::make_unique<CRibbonNode>(EKind::Group, info.commandId, info.commandId);
    if (info.imageId != -1)
        LoadBMP32(group->LargeIcon(), info.imageId);
    group->SetTextInToolbar(caption);
    return parent->InsertNode(std::move(group));
}

CRibbonNode *XMLRibbonFiller::parseSubGroup(_xmlNode *, CRibbonNode *parent)
{
    const unsigned id = newNodeId();
    return parent->InsertNode(std::make_unique<CRibbonNode>(EKind::ToolGroup, id, id));
}

void XMLRibbonFiller::applyButtonLayout(CRibbonNode &node, const SButtonInfo &info)
{
    switch (info.displayFlags & 0x3u) {
    case 1:
        LoadBMP32(node.LargeIcon(), info.imageId);
        node.RibbonILV_Set(2);
        break;
    case 2:
        LoadBMP32(node.SmallIcon(), info.imageId);
        if (info.displayFlags & 0x4u) {
            node.RibbonILV_Set(1);
            node.SetDisplayStyle(3);
        } else {
            node.RibbonILV_Set(0);
        }
        break;
    default:
        node.RibbonILV_Set(1);
        break;
    }
    std::vector<unsigned> &rules = node.RibbonILE_RuleArrayGet();
    rules.clear();
    rules.push_back(unsigned(node.RibbonILV_Get()) * 32u + 10u);
    node.SetPopupHorizontalAlignment(0);
}

CRibbonNode *XMLRibbonFiller::parseButton(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    QString id;
    readCaption(element, caption);
    readNodeID(element, id);
    SButtonInfo info;
    findButtonInfo(id, info);
    auto button = std::make_unique<CRibbonNode>(EKind::Button, info.commandId, 0);
    button->SetTextInToolbar(caption);
    applyButtonLayout(*button, info);
    if (info.displayFlags & 0x10u)
        button->ModifyFlags(0x20u);
    return parent->InsertNode(std::move(button));
}

CRibbonNode *XMLRibbonFiller::parseFontColorPicker(_xmlNode *element, CRibbonNode *parent)
{
    return parseButton(element, parent);
}

CRibbonNode *XMLRibbonFiller::parseCustom(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    QString id;
    readCaption(element, caption);
    readNodeID(element, id);
    SButtonInfo info;
    findButtonInfo(id, info);
    auto button =
        std::make_unique<Nodes::CCustomStyleRibbonNode>(id, info.commandId, 0, 0, caption);
    applyButtonLayout(*button, info);
    return parent->InsertNode(std::move(button));
}

CRibbonNode *XMLRibbonFiller::parseCombo(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    QString id;
    readCaption(element, caption);
    readNodeID(element, id);
    SComboInfo info;
    findComboInfo(id, info);
    auto combo = std::make_unique<Nodes::CExcludeQATB>(EKind::Button);
    combo->SetCmdID(info.commandId, combo->GetCmdID(true));
    combo->ModifyFlags(info.flags | 0x2000u);
    if (!info.editable)
        combo->ModifyFlags(0x800u);
    combo->SetTextFieldWidth(ribbonScaledWidth(info.textFieldWidth));
    combo->SetDropDownWidth(ribbonScaledWidth(info.dropDownWidth));
    return parent->InsertNode(std::move(combo));
}

CRibbonNode *XMLRibbonFiller::parseMenu(_xmlNode *element, CRibbonNode *parent)
{
    unsigned flag = 0x40u;
    if (parentName(element) == "button") {
        QString id;
        readNodeID(element->parent, id);
        SButtonInfo info;
        findButtonInfo(id, info);
        if (info.displayFlags & 0x8u)
            flag = 0x8u;
    }
    parent->ModifyFlags(flag);
    return parent;
}

CRibbonNode *XMLRibbonFiller::parseMenuItem(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    QString id;
    readCaption(element, caption);
    readNodeID(element, id);
    SMenuItemInfo info;
    findMenuItemInfo(id, info);
    QString toolbarText;
    QString keyTip;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char(' ')) {
            toolbarText = caption.left(i) + caption.mid(i + 1);
            keyTip = caption[i + 1].toUpper();
        }
        break;
    }
    auto item = std::make_unique<CRibbonNode>(EKind::MenuNode, info.commandId, info.commandId);
    item->SetTextInToolbar(toolbarText);
    item->SetTextInMenu(caption);
    item->CmdKeyTipSet(keyTip);
    if (info.imageId != -1) {
        LoadBMP32(item->CustomIcon(), info.imageId);
        parent->SetDisplayStyle(3);
    }
    if (info.commandId == nmCommand::kWindowList)
        item->ModifyFlags(0x400u);
    return parent->InsertNode(std::move(item));
}

CRibbonNode *XMLRibbonFiller::parseLabel(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    readCaption(element, caption);
    auto label = std::make_unique<Nodes::CExcludeQATB>(EKind::Label);
    label->SetCmdID(newNodeId(), label->GetCmdID(true));
    label->SetTextInToolbar(caption);
    return parent->InsertNode(std::move(label));
}

CRibbonNode *XMLRibbonFiller::parseCheckBox(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    QString id;
    readCaption(element, caption);
    readNodeID(element, id);
    SCheckBoxInfo info;
    findCheckBoxInfo(id, info);
    auto box = std::make_unique<CRibbonNode>(EKind::Button, info.commandId, info.commandId);
    box->SetTextInToolbar(caption);
    box->RibbonILE_RuleArrayGet().clear();
    box->ModifyFlags(0x2000000u);
    return parent->InsertNode(std::move(box));
}

CRibbonNode *XMLRibbonFiller::parseToolTip(_xmlNode *element, CRibbonNode *parent)
{
    CRibbonScreenTip tip;
    readCaption(element, tip.caption);
    readMainText(element, tip.mainText);
    QString id;
    if (readNodeID(element, id)) {
        SToolTipInfo info;
        findToolTipInfo(id, info);
        tip.picture = LoadBitmap(info.bitmapId);
    }
    QString secondary;
    if (readSecText(element, secondary))
        tip.secondaryCaption = secondary;
    parent->CmdScreenTipAttach(std::move(tip));
    return parent;
}

CRibbonNode *XMLRibbonFiller::parseLauncher(_xmlNode *element, CRibbonNode *parent)
{
    QString id;
    readNodeID(element, id);
    SLauncherInfo info;
    findLauncherInfo(id, info);
    return parent->InsertNode(
        std::make_unique<CRibbonNode>(EKind::DialogLauncher, info.commandId, info.commandId));
}

CRibbonNode *XMLRibbonFiller::parseCstPopup(_xmlNode *, CRibbonNode *parent)
{
    parent->ModifyFlags(0x4u);
    parent->InsertNode(std::make_unique<CRibbonNode>(EKind::MenuNode));
    return parent;
}

CRibbonNode *XMLRibbonFiller::parseGallery(_xmlNode *element, CRibbonNode *parent)
{
    QString caption;
    QString id;
    readCaption(element, caption);
    readNodeID(element, id);
    SGalleryInfo info;
    findGalleryInfo(id, info);
    auto gallery = std::make_unique<CRibbonNode>(EKind::Gallery, info.commandId, info.commandId);
    gallery->SetTextInToolbar(caption);
    gallery->SetTextInMenu(caption);
    gallery->ModifyFlags(0x4000000u);
    LoadBMP32(gallery->LargeIcon(), info.imageId);
    gallery->SizePairs()[0].setHeight(290);
    std::vector<unsigned> &rules = gallery->RibbonILE_RuleArrayGet();
    for (int i = info.firstItemCount; i < info.endItemCount; ++i) {
        const unsigned width = unsigned(i * (info.itemWidth + 12) + 16);
        const unsigned level = unsigned(i - info.firstItemCount + 3) % 32u;
        rules.insert(rules.begin(), width * 32u + level);
    }
    return parent->InsertNode(std::move(gallery));
}

CRibbonNode *XMLRibbonFiller::parseSeparator(_xmlNode *element, CRibbonNode *parent)
{
    const EKind kind = parentName(element) == "menu" ? EKind::MenuNode : EKind::Button;
    parent->InsertNode(std::make_unique<CRibbonNode>(kind));
    return parent;
}

} // namespace kvx::nmZTUI::Ribbons
