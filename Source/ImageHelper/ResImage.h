#pragma once
// A resource picture read as a picture, and resource pictures handed to other code as
// temporary files (see ResLoader.h for where resources live).

#include "ResPicture.h"

namespace zt {

class CXResImage : public CXResPicture
{
public:
    CXResImage() = default;
    /// Loads the resource at once (see `load`).
    CXResImage(const ResName &name, const ResName &type, const QString &module = QString());
    ~CXResImage() override;

    /// The picture, or null when none is held.
    const QImage *picture() const { return held(); }

    /// Writes a resource picture to a new temporary file of `type` and gives its path.
    /// The caller owns the file (see `removeFile`).
    static bool createTmpImage(EImgType type, QString &path, const ResName &id,
                               const ResName &resType, const QString &module = QString());
    /// Writes the picture held to a new temporary file of `type`. The file is created
    /// exclusively (never through a name someone else made) with the user's rights only,
    /// in a folder of the user's own below the temporary folder. Its extension is that of
    /// the type really written (JPEG when no writer makes `type`).
    bool saveTmpImage(EImgType type, QString &path) const;
    /// Deletes a file when the path is not empty and it exists; errors are ignored.
    static void removeFile(const QString &path);
    /// The folder the temporary files go to: made for this user with the user's rights
    /// only. When what is there is not the user's own private folder (a link, another
    /// owner, open to others), a fresh folder made for this session. Empty when neither
    /// can be made.
    static QString privateTempFolder();
};

} // namespace zt
