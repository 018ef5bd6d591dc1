#include "Marquelle/Reader/SpaceReader.h"

#include "Marquelle/Reader/ReadContext.h"

namespace ZT4 {

namespace {

constexpr double spaceReaderMinWidth = 0.625;
constexpr double spaceReaderMinHeight = 0.125;

} // namespace

void CSpc::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    if (!element) {
        m_members = AllMembers;
        m_top = m_bottom = m_horizontal = m_groupDistance = 11.0 / 72.0;
        m_vertical = 7.0 / 72.0;
        m_minWidth = spaceReaderMinWidth;
        m_minHeight = spaceReaderMinHeight;
        m_maxWidth = -1.0;
        return;
    }
    CSpc *base = context.Spaces().GetDefault();
    if (base == this)
        base = nullptr;
    const std::pair<const char *, double *> spacings[5] = {{"@topSpacing", &m_top},
                                                           {"@bottomSpacing", &m_bottom},
                                                           {"@horizSpacing", &m_horizontal},
                                                           {"@vertSpacing", &m_vertical},
                                                           {"@grpDistance", &m_groupDistance}};
    const std::int32_t bits[5] = {mTop, mBottom, mHorizontal, mVertical, mGroupDistance};
    for (int i = 0; i < 5; ++i) {
        *spacings[i].second = -1.0;
        context.ReadReal(element, spacings[i].first, *spacings[i].second);
        if (*spacings[i].second >= 0.0)
            m_members |= bits[i];
    }
    m_minWidth = -1.0;
    context.ReadReal(element, "@boxMinWidth", m_minWidth);
    if (!(m_minWidth >= 0.0))
        m_minWidth = base ? base->m_minWidth : spaceReaderMinWidth;
    m_minHeight = -1.0;
    context.ReadReal(element, "@boxMinHeight", m_minHeight);
    if (!(m_minHeight >= 0.0))
        m_minHeight = base ? base->m_minHeight : spaceReaderMinHeight;
    m_maxWidth = -1.0;
    context.ReadReal(element, "@boxMaxWidth", m_maxWidth);
    if (!(m_maxWidth >= 0.0))
        m_maxWidth = base ? base->m_maxWidth : -1.0;
    if (base)
        CompleteMembers(*base);
}

} // namespace ZT4
