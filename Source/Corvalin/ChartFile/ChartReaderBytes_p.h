#pragma once
// The chart file reader's own byte forms, shared by its files (ChartReader.cpp reads the
// records, ChartReaderFileInfo.cpp the file information alone): the record tags it looks for,
// the mark of a protected file, and little-endian words and longs.

#include "Smorvale/Model/FileVersions.h"

#include <cstdint>
#include <cstring>

namespace ZTX::chart_reader {

constexpr char readerProtectedMark[10] = {'p', 'r', 'o', 't', 'e', 'c', 't', 'e', 'd', '.'};
constexpr long readerChunk = 65536;
constexpr std::uint16_t readerDocumentGroup = 0x4001;
constexpr std::uint16_t readerCopyGroup = 0x4023;
constexpr std::uint16_t readerCopyChunk = 0x00AA;
constexpr std::uint16_t readerFileInformation = 0x0004;
constexpr std::uint16_t readerPreview = 0x0085;
constexpr std::uint16_t readerDescription = 0x0D0B;
constexpr std::uint32_t readerPreviewFlag = 0x8000;
/// What a file without a file information record (or a protected one) tells of its version.
constexpr std::int32_t readerDownLevelVersion = kvx::fileVersion100;

inline std::uint16_t readerWord(const char *at)
{
    return std::uint16_t(std::uint8_t(at[0]) | std::uint8_t(at[1]) << 8);
}

inline std::uint32_t readerLong(const char *at)
{
    return std::uint32_t(readerWord(at)) | std::uint32_t(readerWord(at + 2)) << 16;
}

inline bool readerIsProtected(const char *bytes, long count)
{
    return count >= 10 && std::memcmp(bytes, readerProtectedMark, 10) == 0;
}

} // namespace ZTX::chart_reader
