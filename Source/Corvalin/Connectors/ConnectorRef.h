#pragma once

// CConnectorRef: a box's connector as the chart's segments hold it, in one word: either a
// connector object (any XChConnector) or a connector the box only implies, named by its box
// and its id. A layout draws the lines of a chart that nothing else asked about, so the
// questions a segment asks (hidden, arrows, line style, the box the line comes from) and the
// flags a layout writes (hidden, arrows) are answered and kept by the box without making the
// object; the object is made when it is asked for as an object (Object) or written beyond
// what the box keeps for it. A reference to an implied connector stays valid once the object
// is made: it then answers as the object does.

#include <cstdint>

namespace kvx {

class CDataUnknown;
class CPosition;
class XChConnector;
class XChPosition;
class XProperty;

class CConnectorRef
{
public:
    CConnectorRef() = default;
    /// The connector object `connector` (null: no connector).
    CConnectorRef(XChConnector *connector); // NOLINT: an object stands for its reference
    /// Connector `id` of `box`, which the box implies.
    static CConnectorRef Implied(CPosition &box, int id);
    /// The connector object a box holds as its part `part` (null: no connector).
    static CConnectorRef OfPart(CDataUnknown *part);

    explicit operator bool() const { return m_bits != 0; }
    bool operator==(const CConnectorRef &) const = default;

    /// Whether the reference names an implied connector (by its box), object made since or not.
    bool NamesImplied() const { return (m_bits & idMask) != 0; }
    /// Where the reference leads (the object, or the box of an implied connector): for asking
    /// memory ahead only.
    const void *Address() const { return reinterpret_cast<const void *>(m_bits & ~idMask); }
    /// The connector's object, made from the implied connector when there is none yet; null
    /// for no connector.
    XChConnector *Object() const;
    /// The connector's object when there is one (made or since made), without making one.
    XChConnector *Present() const;
    /// Whether `connector` is the object this reference stands for.
    bool Refers(const XChConnector *connector) const;

    /// The connector's id; -1 for no connector.
    int Id() const;
    /// The box the connector belongs to; null when none (or its box is no box of this engine).
    XChPosition *Position() const;
    /// The box its line attributes come from (COnnector::LineBox); null for no connector or a
    /// connector of another class.
    CPosition *LineBox() const;

    /// As XChConnector::IsHidden and GetArrowFlags; 0 for no connector.
    int IsHidden() const;
    int GetArrowFlags() const;
    /// As XChConnector::SetHidden, SetArrow1 and SetArrow2; nothing for no connector.
    void SetHidden(bool hidden) const;
    void SetArrow1(bool shown) const;
    void SetArrow2(bool shown) const;
    /// As the connector object's GetProp; false for no connector.
    bool GetProp(XProperty *property, bool mode) const;

private:
    /// The low bits of an implied connector's reference hold its id plus one (boxes and
    /// connector objects are aligned to 8 bytes).
    static constexpr std::uintptr_t idMask = 7;

    CPosition *box() const;
    /// The box still implies the connector (no object made since).
    bool stillImplied() const;

    std::uintptr_t m_bits = 0;
};

} // namespace kvx
