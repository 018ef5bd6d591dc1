#pragma once

// What holds a pass of the section reader to its bounds (XmlSectionBounds): asked as each
// element starts, with the number of attributes it carries, and before the parser takes each
// piece of the bytes, while the element at hand may still be reading its attributes; past the
// bounds, or at a stop its caller asks for, it says why the pass ended.

#include "Platform/Xml/XmlSectionReader.h"

#include <QtCore/QString>

struct _xmlParserCtxt;

namespace zt::platform::xml_detail {

class XmlSectionGuard
{
public:
    enum class Halt { none, pastBounds, stopped };

    XmlSectionGuard() = default;
    explicit XmlSectionGuard(const XmlSectionBounds *bounds) : m_bounds(bounds) {}

    /// The parser the pass runs (null once it is released).
    void setParser(_xmlParserCtxt *parser) { m_parser = parser; }

    /// Whether the pass still holds to its bounds with an element of `carried` attributes
    /// (namespace declarations counted) at hand, -1 where their number is not known yet; the
    /// pass is ended where it does not.
    bool withinBounds(int carried);
    /// Asked before the parser takes each piece of the bytes: false ends them.
    bool proceeds();
    /// The same for the bytes' read callback (`guard` an XmlSectionGuard).
    static bool proceedsFor(void *guard);

    Halt halt() const { return m_halt; }
    /// Why the pass ended, with the line the parser was at.
    const QString &reason() const { return m_reason; }

private:
    void pastBounds(const QString &reason);

    const XmlSectionBounds *m_bounds = nullptr;
    _xmlParserCtxt *m_parser = nullptr;
    Halt m_halt = Halt::none;
    QString m_reason;
};

} // namespace zt::platform::xml_detail
