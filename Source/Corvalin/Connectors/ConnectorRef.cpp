#include "Corvalin/Connectors/ConnectorRef.h"

#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XDataUnknown.h"

#include <cassert>

namespace kvx {

namespace connector_ref {

static_assert(alignof(CPosition) >= 8 && alignof(XChConnector) >= 8,
              "the low bits of a reference hold an id");

/// The connector interface of a box's part; null for none.
XChConnector *connectorOf(CDataUnknown *part)
{
    if (!part)
        return nullptr;
    // Nearly always the engine's own connector class, known without a cast walk.
    if (auto *own = ExactCast<COnnector>(part))
        return own;
    return CachedCast<XChConnector>(static_cast<XObj *>(static_cast<XDataUnknown *>(part)));
}

} // namespace connector_ref

using namespace connector_ref;

CConnectorRef::CConnectorRef(XChConnector *connector)
    : m_bits(reinterpret_cast<std::uintptr_t>(connector))
{
    assert((m_bits & idMask) == 0);
}

CConnectorRef CConnectorRef::Implied(CPosition &box, int id)
{
    assert(id >= 0 && id < CPositionConnectors::count);
    CConnectorRef ref;
    ref.m_bits = reinterpret_cast<std::uintptr_t>(&box) | std::uintptr_t(id + 1);
    assert((reinterpret_cast<std::uintptr_t>(&box) & idMask) == 0);
    return ref;
}

CConnectorRef CConnectorRef::OfPart(CDataUnknown *part)
{
    return CConnectorRef(connectorOf(part));
}

CPosition *CConnectorRef::box() const
{
    return reinterpret_cast<CPosition *>(m_bits & ~idMask);
}

bool CConnectorRef::stillImplied() const
{
    // A box a chart shows is live: its bit alone answers.
    return NamesImplied() && CPositionConnectors::HoldsImplied(*box(), Id());
}

XChConnector *CConnectorRef::Present() const
{
    if (!NamesImplied())
        return reinterpret_cast<XChConnector *>(m_bits);
    return connectorOf(CPositionConnectors::Made(*box(), Id()));
}

XChConnector *CConnectorRef::Object() const
{
    if (!NamesImplied())
        return reinterpret_cast<XChConnector *>(m_bits);
    return connectorOf(box()->ConnectorPart(Id()));
}

bool CConnectorRef::Refers(const XChConnector *connector) const
{
    if (!NamesImplied())
        return connector && reinterpret_cast<const XChConnector *>(m_bits) == connector;
    return connector && Present() == connector;
}

int CConnectorRef::Id() const
{
    if (NamesImplied())
        return int(m_bits & idMask) - 1;
    XChConnector *connector = Present();
    return connector ? connector->GetConnectorId() : -1;
}

XChPosition *CConnectorRef::Position() const
{
    if (NamesImplied())
        return box();
    XChConnector *connector = Present();
    if (!connector)
        return nullptr;
    XPtr<XChPosition> position;
    connector->GetPosition(&position);
    return position.Get(); // the connector's box holds it
}

CPosition *CConnectorRef::LineBox() const
{
    if (stillImplied())
        return COnnector::LineBoxOf(box(), Id());
    const COnnector *connector = ExactCast<COnnector>(Present());
    return connector ? connector->LineBox() : nullptr;
}

int CConnectorRef::IsHidden() const
{
    if (stillImplied())
        return CPositionConnectors::ImpliedHidden(*box(), Id()) ? int(COnnector::flagHidden) : 0;
    XChConnector *connector = Present();
    return connector ? connector->IsHidden() : 0;
}

int CConnectorRef::GetArrowFlags() const
{
    if (stillImplied())
        return CPositionConnectors::ImpliedArrowFlags(*box(), Id());
    XChConnector *connector = Present();
    return connector ? connector->GetArrowFlags() : 0;
}

void CConnectorRef::SetHidden(bool hidden) const
{
    if (stillImplied() && CPositionConnectors::KeepImpliedHidden(*box(), Id(), hidden))
        return;
    if (XChConnector *connector = Object())
        connector->SetHidden(hidden);
}

void CConnectorRef::SetArrow1(bool shown) const
{
    if (stillImplied() && CPositionConnectors::KeepImpliedArrow(*box(), Id(), true, shown))
        return;
    if (XChConnector *connector = Object())
        connector->SetArrow1(shown);
}

void CConnectorRef::SetArrow2(bool shown) const
{
    if (stillImplied() && CPositionConnectors::KeepImpliedArrow(*box(), Id(), false, shown))
        return;
    if (XChConnector *connector = Object())
        connector->SetArrow2(shown);
}

bool CConnectorRef::GetProp(XProperty *property, bool mode) const
{
    if (stillImplied()) {
        // As a fresh connector holding what the box kept for it answers.
        const int id = Id();
        std::uint32_t flags = COnnector::initialFlags |
                              std::uint32_t(CPositionConnectors::ImpliedArrowFlags(*box(), id));
        if (CPositionConnectors::ImpliedHidden(*box(), id))
            flags |= COnnector::flagHidden;
        return COnnector::Answer(box(), id, flags, COnnector::initialLineValue, property, mode);
    }
    XChConnector *connector = Present();
    CDataUnknown *object = connector ? connector->AsDataUnknown() : nullptr;
    return object && object->GetProp(property, mode);
}

} // namespace kvx
