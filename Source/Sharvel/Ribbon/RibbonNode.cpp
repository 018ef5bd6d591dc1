#include "Sharvel/Ribbon/RibbonNode.h"

#include "Platform/Archive/Archive.h"

namespace kvx::nmZTUI::Ribbons {

CRibbonNode::CRibbonNode(EKind kind, unsigned basicId, unsigned effectiveId)
    : m_kind(kind)
    , m_basicId(basicId)
    , m_effectiveId(effectiveId)
{}

CRibbonNode::~CRibbonNode() = default;

QString CRibbonNode::ShownText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            shown += caption[i];
            continue;
        }
        if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            shown += QLatin1Char('&');
            ++i;
        }
    }
    return shown;
}

CRibbonNode *CRibbonNode::ElementAt(int index) const
{
    if (index < 0 || index >= int(m_children.size()))
        return nullptr;
    return m_children[std::size_t(index)].get();
}

std::unique_ptr<CRibbonNode> CRibbonNode::CloneNode() const
{
    auto copy = std::make_unique<CRibbonNode>(m_kind);
    copy->CopyFieldsFrom(*this);
    return copy;
}

void CRibbonNode::CopyFieldsFrom(const CRibbonNode &other)
{
    m_kind = other.m_kind;
    m_basicId = other.m_basicId;
    m_effectiveId = other.m_effectiveId;
    m_toolbarText = other.m_toolbarText;
    m_menuText = other.m_menuText;
    m_menuCaption = other.m_menuCaption;
    m_extendedText = other.m_extendedText;
    m_userText = other.m_userText;
    m_parameter = other.m_parameter;
    m_sizeLevel = other.m_sizeLevel;
    m_rules = other.m_rules;
    m_flags = other.m_flags;
    m_textFieldWidth = other.m_textFieldWidth;
    m_dropDownWidth = other.m_dropDownWidth;
    m_dropDownHeightMax = other.m_dropDownHeightMax;
    m_popupAlignment = other.m_popupAlignment;
    m_keyTip = other.m_keyTip;
    m_screenTip = other.m_screenTip;
    m_largeIcon = other.m_largeIcon;
    m_smallIcon = other.m_smallIcon;
    m_customIcon = other.m_customIcon;
    m_sizePairs = other.m_sizePairs;
    m_pageSelection = other.m_pageSelection;
}

CRibbonNode *CRibbonNode::InsertNode(std::unique_ptr<CRibbonNode> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

namespace {

constexpr std::uint32_t kRibbonNodeKindCount = 10;
/// A stored rule array longer than this is not a node's.
constexpr std::uint32_t kRibbonNodeMaxRules = 4096;

void ribbonNodeText(zt::platform::Archive &archive, QString &text)
{
    if (archive.isStoring())
        archive << text;
    else
        archive >> text;
}

template <class Number>
void ribbonNodeNumber(zt::platform::Archive &archive, Number &value)
{
    if (archive.isStoring()) {
        archive << value;
    } else {
        archive >> value;
    }
}

void ribbonNodeInt(zt::platform::Archive &archive, int &value)
{
    std::int32_t stored = value;
    ribbonNodeNumber(archive, stored);
    value = stored;
}

void ribbonNodeUnsigned(zt::platform::Archive &archive, unsigned &value)
{
    std::uint32_t stored = value;
    ribbonNodeNumber(archive, stored);
    value = stored;
}

bool ribbonNodeFlag(zt::platform::Archive &archive, bool present)
{
    std::uint8_t stored = present ? 1 : 0;
    ribbonNodeNumber(archive, stored);
    return stored != 0;
}

} // namespace

bool CRibbonNode::Serialize(zt::platform::Archive &archive)
{
    std::uint32_t kind = std::uint32_t(m_kind);
    ribbonNodeNumber(archive, kind);
    if (kind >= kRibbonNodeKindCount)
        return false;
    m_kind = EKind(kind);
    ribbonNodeUnsigned(archive, m_basicId);
    ribbonNodeUnsigned(archive, m_effectiveId);
    ribbonNodeText(archive, m_toolbarText);
    ribbonNodeText(archive, m_menuText);
    ribbonNodeText(archive, m_menuCaption);
    ribbonNodeText(archive, m_extendedText);
    ribbonNodeInt(archive, m_parameter);
    ribbonNodeInt(archive, m_sizeLevel);
    std::uint32_t rules = std::uint32_t(m_rules.size());
    ribbonNodeNumber(archive, rules);
    if (rules > kRibbonNodeMaxRules)
        return false;
    m_rules.resize(rules);
    for (unsigned &rule : m_rules)
        ribbonNodeUnsigned(archive, rule);
    ribbonNodeUnsigned(archive, m_flags);
    ribbonNodeInt(archive, m_textFieldWidth);
    ribbonNodeInt(archive, m_dropDownWidth);
    ribbonNodeInt(archive, m_dropDownHeightMax);
    ribbonNodeInt(archive, m_popupAlignment);
    ribbonNodeText(archive, m_keyTip);
    if (ribbonNodeFlag(archive, m_screenTip.has_value())) {
        if (!m_screenTip)
            m_screenTip.emplace();
        ribbonNodeText(archive, m_screenTip->caption);
        ribbonNodeText(archive, m_screenTip->mainText);
        if (ribbonNodeFlag(archive, m_screenTip->secondaryCaption.has_value())) {
            if (!m_screenTip->secondaryCaption)
                m_screenTip->secondaryCaption.emplace();
            ribbonNodeText(archive, *m_screenTip->secondaryCaption);
        } else {
            m_screenTip->secondaryCaption.reset();
        }
    } else {
        m_screenTip.reset();
    }
    for (QSize &pair : m_sizePairs) {
        int width = pair.width();
        int height = pair.height();
        ribbonNodeInt(archive, width);
        ribbonNodeInt(archive, height);
        pair = QSize(width, height);
    }
    ribbonNodeInt(archive, m_pageSelection);
    return true;
}

} // namespace kvx::nmZTUI::Ribbons
