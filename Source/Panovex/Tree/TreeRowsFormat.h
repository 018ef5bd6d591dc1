#pragma once
// CTreeRowsFormat: the data of tree rows dragged out of the tree panel, as the panel and a
// chart view read it: a count (16 bits; 0xFFFF, then 32 bits, for a count of 0xFFFF or more)
// followed by that many position ids (32 bits each), all little-endian. The bytes come from
// the drag and so from any program: a block cut short reads as none.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {

class CTreeRowsFormat
{
public:
    /// The MIME type of the data: that of the format "CXOrgTreeView format"
    /// ("application/x-cxorgtreeview-format").
    static QString MimeType();
    static QByteArray Write(const std::vector<std::int32_t> &ids);
    /// The ids of `block` (emptied first); false, and none, for a block cut short.
    static bool Read(const QByteArray &block, std::vector<std::int32_t> &ids);
};

} // namespace kvx
