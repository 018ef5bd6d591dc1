#pragma once
// What the tests and the fuzz harness of the ribbon's documents share: a ribbon filler and a
// file-menu filler of a main program whose lookups answer from tables (an identifier the
// tables lack is either left unknown or, for the harness, given a record made from its
// letters), and the bytes of a document as the program ships it (UTF-16 with a byte-order
// mark and its declaration).

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Ribbon/XMLFileMenuFiller.h"
#include "Sharvel/Ribbon/XMLRibbonFiller.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <map>

namespace kvx::test::RibbonTestSupport {

using nmZTUI::Ribbons::XMLFileMenuFiller;
using nmZTUI::Ribbons::XMLRibbonFiller;

/// `body` as a shipped document: the byte-order mark, the declaration, UTF-16 little-endian.
inline QByteArray utf16Document(const QString &body)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n") + body;
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

/// A number made from an identifier's letters, for the records of unknown identifiers.
inline unsigned derivedNumber(const QString &id, unsigned salt)
{
    return unsigned(qHash(id, salt));
}

class CTestRibbonFiller final : public XMLRibbonFiller
{
public:
    explicit CTestRibbonFiller(bool deriveUnknown = false)
        : XMLRibbonFiller(953)
        , m_derive(deriveUnknown)
    {}

    std::map<QString, SGroupInfo> groups;
    std::map<QString, SButtonInfo> buttons;
    std::map<QString, SMenuItemInfo> menuItems;
    std::map<QString, SComboInfo> combos;
    std::map<QString, SCheckBoxInfo> checkBoxes;
    std::map<QString, SLauncherInfo> launchers;
    std::map<QString, SToolTipInfo> toolTips;
    std::map<QString, SGalleryInfo> galleries;
    unsigned nextId = 40000;

protected:
    template <class Record>
    bool answer(const std::map<QString, Record> &table, const QString &id, Record &info)
    {
        const auto it = table.find(id);
        if (it != table.end()) {
            info = it->second;
            return true;
        }
        return false;
    }

    bool findGroupInfo(const QString &id, SGroupInfo &info) override
    {
        if (answer(groups, id, info) || !m_derive)
            return true;
        info.commandId = derivedNumber(id, 1) % 60000;
        return false;
    }
    bool findButtonInfo(const QString &id, SButtonInfo &info) override
    {
        if (answer(buttons, id, info) || !m_derive)
            return true;
        info.commandId = derivedNumber(id, 2) % 60000;
        info.displayFlags = derivedNumber(id, 3) & 0x1F;
        return false;
    }
    bool findMenuItemInfo(const QString &id, SMenuItemInfo &info) override
    {
        if (answer(menuItems, id, info) || !m_derive)
            return true;
        info.commandId = (derivedNumber(id, 4) & 1) ? nmCommand::kWindowList : 100;
        return false;
    }
    bool findComboInfo(const QString &id, SComboInfo &info) override
    {
        if (answer(combos, id, info) || !m_derive)
            return true;
        info.editable = int(derivedNumber(id, 5) & 1);
        info.flags = derivedNumber(id, 6) & 0xFF00;
        return false;
    }
    bool findCheckBoxInfo(const QString &id, SCheckBoxInfo &info) override
    {
        return answer(checkBoxes, id, info);
    }
    bool findLauncherInfo(const QString &id, SLauncherInfo &info) override
    {
        return answer(launchers, id, info);
    }
    bool findToolTipInfo(const QString &id, SToolTipInfo &info) override
    {
        return answer(toolTips, id, info);
    }
    bool findGalleryInfo(const QString &id, SGalleryInfo &info) override
    {
        if (answer(galleries, id, info) || !m_derive)
            return true;
        info.itemWidth = int(derivedNumber(id, 7) % 100);
        info.firstItemCount = int(derivedNumber(id, 8) % 8);
        info.endItemCount = int(derivedNumber(id, 9) % 12);
        return false;
    }
    unsigned newNodeId() override { return nextId++; }

private:
    bool m_derive;
};

class CTestFileMenuFiller final : public XMLFileMenuFiller
{
public:
    explicit CTestFileMenuFiller(bool deriveUnknown = false)
        : XMLFileMenuFiller(957)
        , m_derive(deriveUnknown)
    {}

    std::map<QString, SItemInfo> items;

protected:
    bool findItemInfo(const QString &id, SItemInfo &info) override
    {
        const auto it = items.find(id);
        if (it != items.end()) {
            info = it->second;
            return true;
        }
        if (m_derive) {
            info.commandId = derivedNumber(id, 10) % 60000;
            info.flags = derivedNumber(id, 11) & 0xFFFF;
        }
        return false;
    }

private:
    bool m_derive;
};

} // namespace kvx::test::RibbonTestSupport
