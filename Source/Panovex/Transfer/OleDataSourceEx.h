#pragma once
// COleDataSourceEx: the data of one drag or copy, keeping whatever format is put into it
// (the formats of the drag lists and trees, the drag picture's own) so that a reader in this
// or another process finds each block under its format's MIME type.

#include <QtCore/QByteArray>
#include <QtCore/QMimeData>
#include <QtCore/QString>

namespace kvx {

class COleDataSourceEx : public QMimeData
{
public:
    COleDataSourceEx();
    ~COleDataSourceEx() override;

    /// Keeps the block under the format (a MIME type of RegisterClipboardFormat); a block put
    /// again under the same format replaces the first. An empty format is refused (false).
    bool CacheGlobalData(const QString &format, const QByteArray &block);
    /// The block kept under the format; empty when there is none.
    QByteArray GlobalData(const QString &format) const;
};

} // namespace kvx
