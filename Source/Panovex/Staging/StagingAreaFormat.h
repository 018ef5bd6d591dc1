#pragma once
// CStagingAreaFormat: the data of staging entries dragged out of the staging area, as the
// staging area and the chart views read it ("CXStagingArea format"): a count (16 bits; 0xFFFF,
// then 32 bits, for a count of 0xFFFF or more) followed by that many entry identifiers (32 bits
// each, signed), all little-endian; three entries make 2 + 12 bytes. The identifiers mean
// something only to the staging area that made them. A block cut short reads as none.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {

class CStagingAreaFormat
{
public:
    /// The MIME type of the registered format "CXStagingArea format".
    static QString MimeType();
    static QByteArray Write(const std::vector<std::int32_t> &ids);
    /// The identifiers of `block` (emptied first); false, and none, for a block cut short.
    static bool Read(const QByteArray &block, std::vector<std::int32_t> &ids);
};

} // namespace kvx
