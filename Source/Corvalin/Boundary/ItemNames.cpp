#include "Corvalin/Boundary/ItemNames.h"

#include "Corvalin/Boundary/PropIdLists.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Corvalin/Model/PropSelectorIntersect.h"
#include "Corvalin/Styles/TextStyle.h"

#include <QString>

#include <map>
#include <mutex>
#include <utility>

namespace {

struct ItemNamesDesignName
{
    int id;
    const char16_t *plural;
    const char16_t *singular;
};

constexpr ItemNamesDesignName itemNamesDesignNames[] = {
    {0, u"Box (or Stationary) Styles", u"Box (or Stationary) Style"},
    {1, u"Box (or Stationary) Shadows", u"Box (or Stationary) Shadow"},
    {2, u"Line (or Connector) Styles", u"Line (or Connector) Style"},
    {3, u"Line (or Connector) Shadows", u"Line (or Connector) Shadow"},
    {4, u"Text Styles", u"Text Style"},
    {5, u"Text Shadows", u"Text Shadow"},
    {16, u"Branch Styles", u"Branch Style"},
    {17, u"Branch Spacings", u"Branch Spacing"},
    {18, u"Position Layouts", u"Position Layout"},
    {55, u"Picture Shadow", u"Picture Shadow"},
    {6, u"", u""},
};

struct ItemNamesSchema
{
    int schema;
    std::uint32_t longText;
    std::uint32_t shortText; ///< 0: no short name
};

constexpr ItemNamesSchema itemNamesSchemas[] = {
    {0x101, 7008, 7020},
    {0x201, 7009, 7021},
    {0x301, 7010, 7022},
    {0x401, 7011, 7023},
    {0x501, 7012, 7024},
    {0x601, 7013, 7025},
    {0x702, 7014, 7026},
    {0x806, 7015, 7027},
    {0x904, 7016, 7028},
    {0xA03, 7017, 7029},
    {0x20B03, 7018, 7030},
    {0xC05, 7019, 7031},
    {0xD01, kvx::etEmailSchema, 0},
};

/// Texts made once and kept: the pointers handed out stay valid (map nodes do not move).
class ItemNamesTexts
{
public:
    const char16_t *Keep(std::pair<int, int> key, const QString &text)
    {
        const std::lock_guard guard(m_lock);
        auto [entry, made] = m_texts.try_emplace(key, text);
        return reinterpret_cast<const char16_t *>(entry->second.utf16());
    }
    const char16_t *Find(std::pair<int, int> key)
    {
        const std::lock_guard guard(m_lock);
        auto found = m_texts.find(key);
        return found == m_texts.end() ? nullptr
                                      : reinterpret_cast<const char16_t *>(found->second.utf16());
    }

private:
    std::mutex m_lock;
    std::map<std::pair<int, int>, QString> m_texts;
};

ItemNamesTexts &itemNamesKept()
{
    static ItemNamesTexts texts;
    return texts;
}

/// Keys of the kept texts: what they name, then the value.
enum : int {
    itemNamesLevel = 0,
    itemNamesSchemaLong = 1,
    itemNamesSchemaShort = 2,
};

} // namespace

extern "C" {

const char16_t *XGetDesignItemName(int designItemId, bool plural)
{
    const int *ids = nullptr;
    const int count = XGetDesignPropIds(&ids, 0);
    kvxPropSelector::CIntersect designKinds(count, reinterpret_cast<const kvx::EXProperty *>(ids));
    if (!designKinds.hasPropId(static_cast<kvx::EXProperty>(designItemId)))
        return u"";
    for (const ItemNamesDesignName &name : itemNamesDesignNames) {
        if (name.id == designItemId)
            return plural ? name.plural : name.singular;
    }
    return u"";
}

const char16_t *XGetBoxLevelName(int level)
{
    if (level < -1)
        return u"Invalid level";
    const std::pair<int, int> key{itemNamesLevel, level};
    if (const char16_t *kept = itemNamesKept().Find(key))
        return kept;
    QString name;
    if (level == -1)
        name = kvx::EngineString(kvx::etGroups);
    else if (level == 0)
        name = kvx::EngineString(kvx::etAssistantBoxes);
    else
        name = kvx::EngineString(kvx::etLevel) + QString::number(level) + u' ' +
               kvx::EngineString(kvx::etBoxes);
    return itemNamesKept().Keep(key, name);
}

const char16_t *XGetFieldSchemaName(int schema, bool shortForm)
{
    for (const ItemNamesSchema &known : itemNamesSchemas) {
        if (known.schema != schema)
            continue;
        const std::uint32_t textId = shortForm ? known.shortText : known.longText;
        if (textId == 0)
            return u"";
        const std::pair<int, int> key{shortForm ? itemNamesSchemaShort : itemNamesSchemaLong,
                                      schema};
        if (const char16_t *kept = itemNamesKept().Find(key))
            return kept;
        return itemNamesKept().Keep(key, kvx::EngineString(textId));
    }
    return u"";
}

bool XGetReportDefaultStyle(kvx::CStyle *style, int propertyId, int classId)
{
    auto *text = dynamic_cast<kvx::CTextStyle *>(style);
    if (!text)
        return false;
    text->m_font = zt::platform::LogFontW{};
    text->SetFaceName(QStringLiteral("Verdana"));
    text->m_font.lfWeight = 400;
    text->m_font.lfCharSet = 0;
    text->m_color = 0;
    text->m_wordWrap = 0;
    text->m_alignment = kvx::CTextStyle::alignLeft | kvx::CTextStyle::alignBottom;
    int height = 0;
    int weight = 400;
    switch (propertyId) {
    case 4:
        switch (classId) {
        case -58: // a report's group item
            height = -8, weight = 700;
            break;
        case -56: // a selection item
        case -11: // the report
            height = -8;
            break;
        case -55: // the summary
            height = -10, weight = 700;
            break;
        default:
            break;
        }
        break;
    case 28:
        height = -10, weight = 700;
        break;
    case 35:
    case 36:
    case 37:
    case 38:
        height = -8;
        break;
    default:
        break;
    }
    text->m_font.lfHeight = height;
    text->m_font.lfWeight = weight;
    text->m_members = kvx::CTextStyle::AllMembers;
    return true;
}

} // extern "C"
