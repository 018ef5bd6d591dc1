#pragma once

// CProjectPictures: the project's picture sources for a path, a data block or a packed
// device-independent bitmap, made or found through its picture source of id 0 (the empty
// picture), each as one step.

#include "Corvalin/Model/IPictureSources.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

class QString;

namespace kvxpu {
class IPUPicture;
}

namespace zt {
class IDwnldNotify;
}

namespace kvx {

class CProject;

class CProjectPictures final : public IPictureSources
{
public:
    explicit CProjectPictures(CProject &project)
        : m_project(project)
    {}

    /// The 14-byte file header of a packed device-independent bitmap followed by the bitmap;
    /// false (and `out` emptied) for a bitmap too short for its header or whose colour table
    /// would lie beyond its end.
    static bool MakeBitmapFileImage(const void *packedBitmap, std::uint32_t length,
                                    std::vector<unsigned char> &out);
    bool GetPicture0(XPtr<kvxpu::IPUPicture> *out) override;
    bool GetPictureForFile(XPtr<kvxpu::IPUPicture> *out, const QString &path,
                           int sourceKind) override;
    bool GetPictureForData(XPtr<kvxpu::IPUPicture> *out, int format, std::uint32_t length,
                           const void *data, const QString &name) override;
    bool GetPictureForBitmap(XPtr<kvxpu::IPUPicture> *out, std::uint32_t length,
                             const void *packedBitmap, const QString &name) override;
    int GetPictureFrom(XPtr<kvxpu::IPUPicture> *out, kvxpu::IPUPicture *source,
                       const QString &name) override;

    /// True while finished picture downloads wait to be applied.
    bool HasPendingDownloads();
    /// Applies the new state of the pictures whose downloads finished, so that their picture
    /// sources show them downloaded (or failed); asked at the end of every outermost step
    /// while finished downloads wait.
    void OnDownloadsCompleted();
    /// The client told of finished picture downloads (may be null); safe against download
    /// threads.
    void SetDownloadNotify(zt::IDwnldNotify *client);

private:
    CProject &m_project;
};

} // namespace kvx
