#include "Platform/Xml/XmlSectionGuard_p.h"

#include <libxml/parser.h>

#include <algorithm>

namespace zt::platform::xml_detail {

void XmlSectionGuard::pastBounds(const QString &reason)
{
    m_halt = Halt::pastBounds;
    const xmlParserInputPtr input = m_parser ? m_parser->input : nullptr;
    m_reason = input && input->line > 0 ? QStringLiteral("%1 (line %2)").arg(reason).arg(input->line)
                                        : reason;
}

bool XmlSectionGuard::withinBounds(int carried)
{
    if (m_halt != Halt::none)
        return false;
    if (!m_bounds)
        return true;
    // The parser keeps two entries for each namespace declaration in scope, and doubles the
    // room for an element's attributes (five entries each) as they fill it: while it is still
    // reading them, room for four times the bound means the element carries more than twice
    // it (an element past the bound ended the pass when it started).
    const int most = std::max(m_bounds->attributes, 0);
    if (carried > most || (carried < 0 && m_parser && m_parser->maxatts / 5 > 4 * most)) {
        pastBounds(QStringLiteral("an element carries more than %1 attributes").arg(most));
        return false;
    }
    const int namespaces = std::max(m_bounds->namespaces, 0);
    if (m_parser && m_parser->nsNr / 2 > namespaces) {
        pastBounds(
            QStringLiteral("more than %1 namespace declarations are in scope").arg(namespaces));
        return false;
    }
    return true;
}

bool XmlSectionGuard::proceeds()
{
    if (!withinBounds(-1))
        return false;
    if (m_bounds && m_bounds->stopAsked && m_bounds->stopAsked()) {
        m_halt = Halt::stopped;
        m_reason = QStringLiteral("stopped");
        return false;
    }
    return true;
}

bool XmlSectionGuard::proceedsFor(void *guard)
{
    return static_cast<XmlSectionGuard *>(guard)->proceeds();
}

} // namespace zt::platform::xml_detail
