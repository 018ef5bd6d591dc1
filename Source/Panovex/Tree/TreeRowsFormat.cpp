#include "Panovex/Tree/TreeRowsFormat.h"

#include "Panovex/Transfer/ClipboardRegistry.h"

namespace kvx {
namespace {

constexpr std::uint16_t kLongCount = 0xFFFF;

void appendLittle(QByteArray &block, std::uint32_t value, int bytes)
{
    for (int at = 0; at < bytes; ++at)
        block.append(static_cast<char>((value >> (8 * at)) & 0xFF));
}

std::uint32_t readLittle(const QByteArray &block, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(block[at + i])) << (8 * i);
    return value;
}

} // namespace

QString CTreeRowsFormat::MimeType()
{
    // Registered once per process, under the tree's own format name.
    static const QString type = RegisterClipboardFormat(QStringLiteral("CXOrgTreeView format"));
    return type;
}

QByteArray CTreeRowsFormat::Write(const std::vector<std::int32_t> &ids)
{
    QByteArray block;
    const auto count = static_cast<std::uint32_t>(ids.size());
    if (count < kLongCount) {
        appendLittle(block, count, 2);
    } else {
        appendLittle(block, kLongCount, 2);
        appendLittle(block, count, 4);
    }
    for (std::int32_t id : ids)
        appendLittle(block, static_cast<std::uint32_t>(id), 4);
    return block;
}

bool CTreeRowsFormat::Read(const QByteArray &block, std::vector<std::int32_t> &ids)
{
    ids.clear();
    if (block.size() < 2)
        return false;
    qsizetype at = 2;
    std::uint32_t count = readLittle(block, 0, 2);
    if (count == kLongCount) {
        if (block.size() < 6)
            return false;
        count = readLittle(block, 2, 4);
        at = 6;
    }
    if (static_cast<std::uint64_t>(block.size() - at) < std::uint64_t(count) * 4)
        return false;
    ids.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i, at += 4)
        ids.push_back(static_cast<std::int32_t>(readLittle(block, at, 4)));
    return true;
}

} // namespace kvx
