#pragma once
// The metafile harness's round (EmfReaderFuzzer), shared with the maker of its written seed:
// the records of the types our writer writes, written again under the bounds and frame read.

#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfWriter.h"

#include <QtCore/QByteArray>

#include <vector>

namespace zt::emf {

/// The file of `read`'s writable records; `kept` gets them. Empty when the writer refuses one.
inline QByteArray fuzzRewrite(const EmfReadResult &read, std::vector<EmfRecord> &kept)
{
    EmfWriter writer;
    kept.clear();
    for (const EmfRecord &r : read.records) {
        if (r.iType == EMR_EOF || !isWritableRecordType(r.iType))
            continue;
        if (!writer.appendRecord(r))
            return QByteArray();
        kept.push_back(r);
    }
    writer.setBounds(read.header.rclBounds);
    writer.setFrame(read.header.rclFrame);
    return writer.finish();
}

} // namespace zt::emf
