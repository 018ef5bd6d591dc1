#pragma once
// The user's documents folder made one of the test's own while it lives (the user folders'
// file of the test's configuration points XDG_DOCUMENTS_DIR at it), so that the templates
// folders the program finds and makes lie there.

#include "TemplateFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace kvx::test {

class CScopedDocuments
{
public:
    /// `name` names the folder (out of the temporary folder, as template folders must be).
    explicit CScopedDocuments(const QString &name)
        : m_folder(templateFolderPattern(name))
    {
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QDir().mkpath(config);
        m_dirs = QDir(config).filePath(QStringLiteral("user-dirs.dirs"));
        QFile dirs(m_dirs);
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(m_folder.path()) + "\"\n");
    }
    ~CScopedDocuments() { QFile::remove(m_dirs); }
    CScopedDocuments(const CScopedDocuments &) = delete;
    CScopedDocuments &operator=(const CScopedDocuments &) = delete;

    bool IsValid() const { return m_folder.isValid(); }
    QString Path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QString m_dirs;
};

} // namespace kvx::test
