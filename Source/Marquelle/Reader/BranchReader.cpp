#include "Marquelle/Reader/BranchReader.h"

#include "Marquelle/Reader/ReadContext.h"

namespace ZT4 {

namespace {

/// The words of the branch styles that have a word of their own.
const std::pair<const char *, std::int32_t> branchReaderStyles[] = {
    {"tree", kvx::bsTreeCenter},
    {"stagger_tree", kvx::bsStaggerCenter},
    {"two_columns", kvx::bsTwoColumns},
    {"two_columns_tree", kvx::bsTwoColumnsTree},
    {"four_columns", kvx::bsFourColumns},
    {"four_columns_tree", kvx::bsFourColumnsTree},
    {"one_column", kvx::bsOneColumn},
    {"one_column_left", kvx::bsOneColumnLeft},
    {"one_column_center", kvx::bsOneColumnCenter},
    {"one_column_center_left", kvx::bsOneColumnCenterLeft},
    {"list", kvx::bsList},
    {"list_left", kvx::bsListLeft},
    {"box_center", kvx::bsBoxCenter},
    {"box_right", kvx::bsBoxRight},
    {"box_left", kvx::bsBoxLeft},
    {"superior_box", kvx::bsSuperiorBox},
    {"comanagers", kvx::bsCoManagers},
    {"one_column_assistants", kvx::bsAssistOneColumn},
    {"one_column_left_assistants", kvx::bsAssistOneColumnLeft},
    {"two_column_assistants", kvx::bsAssistTwoColumns},
    {"superior_box_assistants", kvx::bsAssistSuperiorBox},
    {"horiz_right_assistants", kvx::bsAssistHorzRight},
    {"horiz_left_assistants", kvx::bsAssistHorzLeft},
    {"horiz_center_assistants", kvx::bsAssistHorzCenter},
    {"box_assistants", kvx::bsAssistBox},
};

} // namespace

std::int32_t CBrn::StyleOfName(const QString &name)
{
    for (const auto &[word, style] : branchReaderStyles) {
        if (name == QLatin1String(word))
            return style;
    }
    return kvx::bsTreeCenter;
}

void CBrn::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    if (!element) {
        m_members = AllMembers;
        m_assistantStyle = kvx::bsAssistOneColumn;
        m_branchStyle = kvx::bsTreeCenter;
        m_displacement = kvx::CBranchPoint();
        m_boxX = m_boxY = 0.0;
        m_in = m_out = m_pipe = context.Lines().GetDefault();
        return;
    }
    CBrn *base = context.Branches().GetDefault();
    if (base == this)
        base = nullptr;
    if (base) {
        m_in = base->m_in;
        m_out = base->m_out;
        m_pipe = base->m_pipe;
    } else {
        m_in = m_out = m_pipe = context.Lines().GetDefault();
    }
    const QString style = context.AttrText(element, "@style");
    if (!style.isEmpty()) {
        m_branchStyle = StyleOfName(style);
        m_members |= mBranchStyle;
    }
    const QString align = context.AttrText(element, "@align");
    if (!align.isEmpty() &&
        (m_branchStyle == kvx::bsTreeCenter || m_branchStyle == kvx::bsStaggerCenter)) {
        const std::int32_t centre = m_branchStyle;
        if (align == QLatin1String("left"))
            m_branchStyle = centre + 2;
        else if (align == QLatin1String("right"))
            m_branchStyle = centre + 1;
    }
    m_displacement = kvx::CBranchPoint();
    context.ReadReal(element, "ztml:displacement/@x", m_displacement.x);
    context.ReadReal(element, "ztml:displacement/@y", m_displacement.y);
    m_members |= mDisplacement;
    m_boxX = m_boxY = 0.0;
    context.ReadReal(element, "ztml:boxDisplacement/@x", m_boxX);
    context.ReadReal(element, "ztml:boxDisplacement/@y", m_boxY);
    const std::pair<const char *, kvx::XPtr<CLin> *> connectors[3] = {
        {"@inConnectorRef", &m_in}, {"@outConnectorRef", &m_out}, {"@pipeConnectorRef", &m_pipe}};
    for (const auto &[name, line] : connectors) {
        const QString reference = context.AttrText(element, name);
        if (!reference.isEmpty())
            *line = context.Lines().Find(reference, true);
    }
    if (base)
        CompleteMembers(*base);
}

} // namespace ZT4
