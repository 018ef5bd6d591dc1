#include "Panovex/Staging/StagingAreaFormat.h"

#include "Panovex/Transfer/ClipboardRegistry.h"
#include "Panovex/Tree/TreeRowsFormat.h"

namespace kvx {

QString CStagingAreaFormat::MimeType()
{
    static const QString type = RegisterClipboardFormat(QStringLiteral("CXStagingArea format"));
    return type;
}

// The layout is that of the tree's rows: one reader for both.
QByteArray CStagingAreaFormat::Write(const std::vector<std::int32_t> &ids)
{
    return CTreeRowsFormat::Write(ids);
}

bool CStagingAreaFormat::Read(const QByteArray &block, std::vector<std::int32_t> &ids)
{
    return CTreeRowsFormat::Read(block, ids);
}

} // namespace kvx
