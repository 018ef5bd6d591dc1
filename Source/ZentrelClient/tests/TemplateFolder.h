#pragma once
// A folder for the template files a test saves: outside the temporary folder, since a template
// saved anywhere in it is the current chart's look rather than a chart template. Beside the
// test's working folder, or in the home folder when that lies in the temporary folder (a
// clone built there).

#include <QtCore/QDir>
#include <QtCore/QString>

namespace kvx::test {

/// A QTemporaryDir pattern named `name` out of the temporary folder.
inline QString templateFolderPattern(const QString &name)
{
    const QString temporary = QDir::fromNativeSeparators(QDir::tempPath());
    const QString here = QDir::current().absolutePath();
    const QString base =
        here.startsWith(temporary, Qt::CaseInsensitive) ? QDir::homePath() : here;
    return QDir(base).filePath(name + QStringLiteral("-XXXXXX"));
}

} // namespace kvx::test
