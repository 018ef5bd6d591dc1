#include "Panovex/Transfer/OleDataSourceEx.h"

namespace kvx {

COleDataSourceEx::COleDataSourceEx() = default;

COleDataSourceEx::~COleDataSourceEx() = default;

bool COleDataSourceEx::CacheGlobalData(const QString &format, const QByteArray &block)
{
    if (format.isEmpty())
        return false;
    setData(format, block);
    return true;
}

QByteArray COleDataSourceEx::GlobalData(const QString &format) const
{
    return format.isEmpty() ? QByteArray() : data(format);
}

} // namespace kvx
