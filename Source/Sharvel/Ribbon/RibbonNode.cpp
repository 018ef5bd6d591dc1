#include "Sharvel/Ribbon/RibbonNode.h"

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

CRibbonNode *CRibbonNode::InsertNode(std::unique_ptr<CRibbonNode> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

} // namespace kvx::nmZTUI::Ribbons
