#pragma once
// A ribbon document of the size the program ships (six pages with 7, 5, 6, 5, 6 and 4 groups,
// 100 buttons of which 17 have a menu, 86 menu items in 20 menus, 15 custom buttons of which
// 12 have a custom popup and 3 a menu, 5 combo boxes, 11 labels, 9 tool groups, 4 launchers of
// which three have a pictured screen tip, 4 separators, 136 key tips and 208 screen tips, one
// with an empty secondary caption), with the plan it is written from and the lookups of its
// identifiers, so that what is read can be checked node for node.

#include "RibbonTestSupport.h"
#include "Sharvel/Ribbon/RibbonNode.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace kvx::test::RibbonShippedDocument {

using nmZTUI::Ribbons::CRibbonNode;
using EKind = CRibbonNode::EKind;

struct SPlanNode
{
    QString element;
    QString id;
    QString caption;
    QString hotkey;
    bool tip = false;
    bool tipPicture = false;
    std::optional<QString> secondary;
    bool menu = false;
    EKind kind = EKind::Button;
    unsigned commandId = 0;
    std::vector<SPlanNode> children;
};

struct SShippedDocument
{
    SPlanNode root;
    RibbonTestSupport::CTestRibbonFiller filler;
    QString body;
    int hotkeys = 0;
    int tips = 0;
};

inline void writePlan(const SPlanNode &node, QString &out, SShippedDocument &doc)
{
    const bool container = node.element == QLatin1String("ribbons");
    if (!container) {
        out += QLatin1Char('<') + node.element;
        if (!node.id.isEmpty())
            out += QStringLiteral(" id=\"%1\"").arg(node.id);
        out += QLatin1Char('>');
        if (!node.caption.isEmpty())
            out +=
                QStringLiteral("<caption>%1</caption>")
                    .arg(QString(node.caption).replace(QLatin1Char('&'), QStringLiteral("&amp;")));
        if (!node.hotkey.isEmpty()) {
            out += QStringLiteral("<hotkey>%1</hotkey>").arg(node.hotkey);
            ++doc.hotkeys;
        }
        if (node.tip) {
            ++doc.tips;
            out += node.tipPicture ? QStringLiteral("<tooltip id=\"tip.%1\">").arg(node.id)
                                   : QStringLiteral("<tooltip>");
            out += QStringLiteral("<caption>Tip %1</caption><maintext>What %1 does</maintext>")
                       .arg(node.id);
            if (node.secondary)
                out += QStringLiteral("<sectext>%1</sectext>").arg(*node.secondary);
            out += QStringLiteral("</tooltip>");
        }
    } else {
        out += QStringLiteral("<ribbons>");
    }
    if (node.menu)
        out += QStringLiteral("<menu>");
    for (const SPlanNode &child : node.children)
        writePlan(child, out, doc);
    if (node.menu)
        out += QStringLiteral("</menu>");
    out += QStringLiteral("</%1>").arg(node.element);
}

/// The document of the shipped size.
inline void makeShippedDocument(SShippedDocument &doc)
{
    doc.root.element = QStringLiteral("ribbons");
    doc.root.kind = EKind::TabPageCollection;
    const struct
    {
        const char *title;
        const char *key;
        int groups;
    } pages[] = {{"Home", "H", 7}, {"Insert", "I", 5}, {"Format", "F", 6},
                 {"View", "V", 5}, {"Data", "D", 6},   {"Review", "R", 4}};
    std::vector<SPlanNode *> groups;
    for (const auto &p : pages) {
        SPlanNode page;
        page.element = QStringLiteral("ribbon");
        page.caption = QLatin1String(p.title);
        page.hotkey = QLatin1String(p.key);
        page.kind = EKind::TabPage;
        for (int g = 0; g < p.groups; ++g)
            page.children.emplace_back();
        doc.root.children.push_back(std::move(page));
    }
    int groupNo = 0;
    for (SPlanNode &page : doc.root.children) {
        for (SPlanNode &group : page.children) {
            group.element = QStringLiteral("group");
            group.id = QStringLiteral("group%1").arg(groupNo);
            group.caption = QStringLiteral("Group %1").arg(groupNo);
            group.kind = EKind::Group;
            group.commandId = 20000 + unsigned(groupNo);
            doc.filler.groups[group.id] = {groupNo % 2 ? 7 : -1, group.commandId};
            groups.push_back(&group);
            ++groupNo;
        }
    }
    const int groupCount = int(groups.size());
    // Nine tool groups, each with a label; two more labels in their groups.
    for (int s = 0; s < 11; ++s) {
        SPlanNode label;
        label.element = QStringLiteral("label");
        label.caption = QStringLiteral("Label %1").arg(s);
        label.kind = EKind::Label;
        if (s < 9) {
            SPlanNode sub;
            sub.element = QStringLiteral("subgroup");
            sub.kind = EKind::ToolGroup;
            sub.children.push_back(std::move(label));
            groups[std::size_t(s + 1)]->children.push_back(std::move(sub));
        } else {
            groups[std::size_t(s + 1)]->children.push_back(std::move(label));
        }
    }
    int menuNo = 0;
    int itemNo = 0;
    const auto addMenu = [&](SPlanNode &owner) {
        owner.menu = true;
        const int items = menuNo < 6 ? 5 : 4;
        for (int i = 0; i < items; ++i) {
            SPlanNode item;
            item.element = QStringLiteral("menuitem");
            item.id = QStringLiteral("item%1").arg(itemNo);
            item.caption = QStringLiteral("&Item %1").arg(itemNo);
            item.kind = EKind::MenuNode;
            item.commandId = 30000 + unsigned(itemNo);
            item.hotkey = i == 0 && menuNo < 6 ? QStringLiteral("Z") : QString();
            item.tip = itemNo < 84;
            doc.filler.menuItems[item.id] = {item.commandId, -1};
            owner.children.push_back(std::move(item));
            if (i == 0 && menuNo < 3) {
                SPlanNode separator;
                separator.element = QStringLiteral("separator");
                separator.kind = EKind::MenuNode;
                owner.children.push_back(std::move(separator));
            }
            ++itemNo;
        }
        ++menuNo;
    };
    for (int b = 0; b < 100; ++b) {
        SPlanNode button;
        button.element = QStringLiteral("button");
        button.id = QStringLiteral("button%1").arg(b);
        button.caption = QStringLiteral("Button %1").arg(b);
        button.hotkey = QStringLiteral("B%1").arg(b % 10);
        button.commandId = 10000 + unsigned(b);
        button.tip = true;
        if (b == 0)
            button.secondary = QString();
        else if (b % 2 == 0)
            button.secondary = QStringLiteral("Press F1 for more help.");
        const unsigned flags[] = {1, 2, 2 | 0x4, 0x10 | 1};
        doc.filler.buttons[button.id] = {button.commandId, b % 5 ? 7 : -1, flags[b % 4]};
        if (b < 17)
            addMenu(button);
        groups[std::size_t(b % groupCount)]->children.push_back(std::move(button));
    }
    for (int c = 0; c < 15; ++c) {
        SPlanNode custom;
        custom.element = QStringLiteral("custom");
        custom.id = QStringLiteral("Style.%1").arg(c);
        custom.caption = QStringLiteral("Custom %1").arg(c);
        custom.hotkey = QStringLiteral("C%1").arg(c % 10);
        custom.commandId = 11000 + unsigned(c);
        custom.tip = true;
        doc.filler.buttons[custom.id] = {custom.commandId, -1, 1};
        if (c < 12) {
            SPlanNode popup;
            popup.element = QStringLiteral("custompopup");
            popup.kind = EKind::MenuNode;
            custom.children.push_back(std::move(popup));
        } else {
            addMenu(custom);
        }
        groups[std::size_t((c * 2) % groupCount)]->children.push_back(std::move(custom));
    }
    for (int c = 0; c < 5; ++c) {
        SPlanNode combo;
        combo.element = QStringLiteral("combo");
        combo.id = QStringLiteral("combo%1").arg(c);
        combo.hotkey = QStringLiteral("F%1").arg(c);
        combo.commandId = 12000 + unsigned(c);
        combo.tip = true;
        doc.filler.combos[combo.id] = {combo.commandId, c % 2, 100, 150, 0};
        groups[std::size_t(c * 6)]->children.push_back(std::move(combo));
    }
    SPlanNode separator;
    separator.element = QStringLiteral("separator");
    groups[2]->children.push_back(std::move(separator));
    for (int l = 0; l < 4; ++l) {
        SPlanNode launcher;
        launcher.element = QStringLiteral("launcher");
        launcher.id = QStringLiteral("launcher%1").arg(l);
        launcher.hotkey = QStringLiteral("L%1").arg(l);
        launcher.kind = EKind::DialogLauncher;
        launcher.commandId = 13000 + unsigned(l);
        launcher.tip = true;
        launcher.tipPicture = l < 3;
        doc.filler.launchers[launcher.id] = {launcher.commandId};
        doc.filler.toolTips[QStringLiteral("tip.") + launcher.id] = {8};
        groups[std::size_t(l * 8)]->children.push_back(std::move(launcher));
    }
    doc.body.clear();
    writePlan(doc.root, doc.body, doc);
}

} // namespace kvx::test::RibbonShippedDocument
