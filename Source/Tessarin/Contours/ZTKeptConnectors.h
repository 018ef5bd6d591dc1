#pragma once

// CZTKeptConnectors: the model connectors by kind that the nodes of a chart looked up in one
// styles epoch where the chart's contour records held no record of theirs (a run without
// the records' numbering, a paint reading the kept styles, a node the numbering did not
// meet). A node's kept styles note which kinds it looked up (CZTContourStyles's found bits,
// emptied whenever the node reads that part anew); the references themselves live here, so
// that a node, which almost always asks its record, carries no table of them. The chart's
// outline keeps one (CChartOutline::KeptConnectors); a new epoch empties it.

#include "Corvalin/Connectors/ConnectorRef.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace kvx {

class CZTKeptConnectors
{
public:
    /// Connector kinds a node's table keeps (CZTContourStyles::connectorKinds).
    static constexpr int kinds = 8;
    using Table = std::array<CConnectorRef, kinds>;

    /// The table of `node` for styles epoch `epoch` (not 0): the entries whose found bits the
    /// node holds for that epoch are its lookups. `made` says that the table is new (every
    /// entry empty), so that the node's found bits, which may stand for a table gone with an
    /// epoch before, are to be cleared.
    Table &Of(const void *node, std::uint32_t epoch, bool &made);
    /// Nodes with a table (for the tests and the measurements).
    std::size_t Size() const { return m_tables.size(); }

private:
    std::uint32_t m_epoch = 0;
    std::unordered_map<const void *, Table> m_tables;
};

} // namespace kvx
