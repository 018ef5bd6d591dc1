#pragma once
// For harnesses whose reader takes a file: a scratch folder that lives as long as the run, and
// the input written whole to a file in it.

#include "Common/FuzzSupport/FuzzCheck.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace zt::fuzz {

/// `name` in the run's scratch folder.
inline QString scratchFilePath(const QString &name)
{
    static QTemporaryDir folder;
    require(folder.isValid(), "a scratch folder");
    return folder.filePath(name);
}

/// Replaces the file at `path` by exactly these bytes.
inline void writeInputFile(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile::remove(path);
    QFile file(path);
    require(file.open(QIODevice::WriteOnly), "the input file opens");
    require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
            "the input file is written");
}

} // namespace zt::fuzz
