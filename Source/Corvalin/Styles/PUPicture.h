#pragma once

// IPUPicture: a picture source (a file path, an address, or data held in the chart) shared by
// reference count between the backgrounds and picture styles that show it. Style records only
// hold and compare such sources, by identity. The project's picture sources also hand out the
// image the project's image manager loads for them and make new sources of their project.

#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <QString>

#include <cstdint>

namespace zt {
class IZtImage;
class IZtImgMgr;
class IZtImgFilter;
namespace platform {
class Stream;
}
} // namespace zt

namespace kvxpu {

class IPUPicture : public virtual kvx::XObj
{
public:
    /// The source's id in its project.
    virtual std::int32_t GetPictureId() = 0;
    /// 0 no picture, 1 a file named by a path, 2 an address, 3 data held in the chart.
    virtual std::uint8_t GetSourceKind() = 0;
    /// For data held in the chart (kind 3) the format code of the data; 0 otherwise.
    virtual std::uint8_t GetDataFormat() = 0;
    /// The path (kind 1) or the address (kind 2) into `out`; false and empty for any other
    /// kind or an empty text.
    virtual bool GetPath(QString &out) = 0;
    /// Writes the data held in the chart (kind 3) at `stream`'s position and gives its format
    /// code; false (format 0) for any other kind, missing data or a failing write.
    virtual bool SaveToStream(zt::platform::Stream *stream, std::int32_t &dataFormat) = 0;
    /// The image manager's image for this source, or null. The manager keeps it.
    virtual zt::IZtImage *GetImage() = 0;
    /// The project's image manager; with `preload`, every picture source of the project first
    /// asks for its image.
    virtual zt::IZtImgMgr *GetImageMgr(bool preload) = 0;
    /// The project's source of embedded data kept under that stream of the picture store.
    virtual bool FindByStreamId(kvx::XPtr<IPUPicture> &out, std::int32_t streamId) = 0;
    /// The project's empty picture (id 0).
    virtual bool GetEmptyPicture(kvx::XPtr<IPUPicture> &out) = 0;
    /// The project's source for a path (kind 1) or an address (kind 2), made when none exists.
    /// False and null for a missing or empty text.
    virtual bool PictureFromName(kvx::XPtr<IPUPicture> &out, const QString &text,
                                 std::int32_t sourceKind) = 0;
    /// The project's source for the rest of `stream`, embedded in the chart. False and null
    /// for a missing stream, a data format 0 or a stream that cannot be read.
    virtual bool PictureFromStream(kvx::XPtr<IPUPicture> &out, std::int32_t dataFormat,
                                   zt::platform::Stream *stream, const QString &name) = 0;
    /// The project's source for a block of picture data, embedded in the chart. False and null
    /// for missing data.
    virtual bool PictureFromData(kvx::XPtr<IPUPicture> &out, std::int32_t dataFormat,
                                 std::uint32_t length, const void *data, const QString &name) = 0;
    /// A new filter of the images the project still uses (mode 0 all, 1 the picture fields
    /// of one field definition or all of them for -1, 2 textures, 3 pictures of backgrounds and
    /// drawings). The caller owns it and ends it with its release().
    virtual zt::IZtImgFilter *CreateImageFilter(std::int32_t mode, std::int32_t fieldDefId) = 0;

protected:
    ~IPUPicture() override = default;
};

} // namespace kvxpu
