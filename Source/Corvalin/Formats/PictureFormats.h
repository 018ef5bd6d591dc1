#pragma once

// The picture formats and picture sources of a project. A picture format (CPictureFmt) is how
// a picture is sized and placed; a picture source (CPictureUrl) is where it comes from: a file
// path, an address, or picture data held in the chart, whose bytes live in the project's
// picture store and are read back only when the source is written or compared in full. Both
// are shared format objects, interned once per distinct value.
//
// Embedded data is indexed by its length and a 64-bit hash of all its bytes, so that interning
// many photos compares bytes in full only against the sources whose hash agrees.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <QString>

#include "Corvalin/Formats/FormatObjects.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Smorvale/Model/XAction.h"

namespace zt {
class IZtStreamMgr;
}

namespace kvx {

class CDataFactory;
class CPictureImage;
class CBackground;

/// Files written for this version or earlier keep a picture format as a placement word and one
/// size.
inline constexpr int pictureSizeVersion = 458993;
/// The error a picture source reports when it is asked to take a second value.
inline constexpr int pictureSetTwiceError = 200;
/// The error a picture source reports when its data cannot be stored.
inline constexpr int pictureStoreError = -1;
/// How many leading bytes of embedded data a picture source keeps at hand.
inline constexpr std::uint32_t pictureHeadLength = 1024;

/// The 64-bit hash of a block of picture data that the sources are indexed by.
std::uint64_t PictureDataHash(const void *data, std::size_t length);

/// The sizing and placement members of an image style (members 0x2, 0x4, 0x8 and 0x100).
class CPictureFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x10e;
    enum : std::uint16_t {
        modeMask = 0x600,
        modeRectangle = 0x400, ///< size mode 0
        modeScale = 0x200,     ///< size mode 1
        modeNatural = 0x600,   ///< size mode 2
        aspectNotKept = 0x100,
        secondFlagOff = 0x800,
        alignmentMask = 0xff,
    };

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciPictureFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::uint16_t m_placement = modeRectangle;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;

private:
    using CFormatObject::CFormatObject;
};

/// A picture source of the project.
class CPictureUrl final : public CFormatObject, public kvxpu::IPUPicture
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x1;

    /// Whether `property` is a picture image that can give a source its value: member 0x1
    /// defined, a known source kind, a text for a path or an address, data for embedded data.
    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    // XObj: the persistent base counts.
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CFormatObject::AddRef(); }
    unsigned long Release() override { return CFormatObject::Release(); }

    int GetClassId() override { return fciPictureUrl; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;
    /// Leaving the project: the image is let go and the embedded data leaves the store.
    void Detach() override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    // kvxpu::IPUPicture
    std::int32_t GetPictureId() override { return GetId(); }
    std::uint8_t GetSourceKind() override { return m_sourceKind; }
    std::uint8_t GetDataFormat() override { return m_dataFormat; }
    bool GetPath(QString &out) override;
    bool SaveToStream(zt::platform::Stream *stream, std::int32_t &dataFormat) override;
    zt::IZtImage *GetImage() override;
    zt::IZtImgMgr *GetImageMgr(bool preload) override;
    bool FindByStreamId(XPtr<IPUPicture> &out, std::int32_t streamId) override;
    bool GetEmptyPicture(XPtr<IPUPicture> &out) override;
    bool PictureFromName(XPtr<IPUPicture> &out, const QString &text,
                         std::int32_t sourceKind) override;
    bool PictureFromStream(XPtr<IPUPicture> &out, std::int32_t dataFormat,
                           zt::platform::Stream *stream, const QString &name) override;
    bool PictureFromData(XPtr<IPUPicture> &out, std::int32_t dataFormat, std::uint32_t length,
                         const void *data, const QString &name) override;
    zt::IZtImgFilter *CreateImageFilter(std::int32_t mode, std::int32_t fieldDefId) override;

    /// The whole embedded data, read back from the picture store; false when it cannot be had.
    bool ReadStoredData(std::vector<unsigned char> &data);

    std::uint8_t m_sourceKind = 0;
    std::uint8_t m_dataFormat = 0;
    std::uint32_t m_streamId = 0;
    /// Embedded data: its length in bytes; path and address: the bytes of the text's copy.
    std::uint32_t m_bufferLength = 0;
    /// Embedded data: its first bytes; path and address: the text with its terminating zero
    /// (the path in lower case), the key the image manager knows the picture by.
    std::vector<unsigned char> m_buffer;
    /// The path, the address or the name of embedded data.
    QString m_text;
    /// Embedded data: the hash of all its bytes.
    std::uint64_t m_dataHash = 0;
    /// Embedded data the image library converts: the stream of the copy it was given (it
    /// drops what it converts); 0 while it reads the data's own stream.
    std::uint32_t m_imageStreamId = 0;

private:
    using CFormatObject::CFormatObject;
    CDataFactory *factory() const;
    zt::IZtStreamMgr *store() const;
    zt::IZtImage *findImage(bool create);
    QString bufferKey() const;
    void storeData(const void *data, std::uint32_t length);
    void dropStoredData();
    bool intern(XPtr<IPUPicture> &out, XProperty &property);
};

/// The images a project still uses; the image manager keeps those it accepts. The empty
/// image (null) is always accepted.
class CZtImgFilter final : public zt::IZtImgFilter
{
public:
    explicit CZtImgFilter(CDataUnknown *project);
    void Add(zt::IZtImage *image) { m_images.insert(image); }
    bool accept(zt::IZtImage *image) override { return m_images.count(image) != 0; }
    void release() override { delete this; }
    std::size_t Size() const { return m_images.size(); }
    CDataUnknown *Project() const { return m_project; }

private:
    ~CZtImgFilter() override = default;
    /// Not counted: the filter lives in the project's image manager.
    CDataUnknown *m_project;
    std::set<zt::IZtImage *> m_images;
};

/// Reads the rest of a stream whole and hands it on: to a function, or as the data of one
/// record to a writer (the on-demand data of embedded pictures).
class CPictStream final : public XOnDmnd
{
public:
    using DataFn = void (*)(int number, const void *data, std::uint32_t length, void *user);

    CPictStream(zt::platform::Stream *stream, int number)
        : m_stream(stream)
        , m_number(number)
    {}
    /// Calls `fn` once with the data; false, and no call, when the stream is missing, empty,
    /// above 2 GB or fails to read.
    bool Read(DataFn fn, void *user);
    /// Hands the data to the action as the record of tag `number`.
    void Deliver(XAction &action) override;

private:
    zt::platform::Stream *m_stream;
    int m_number;
};

/// A writer that turns the records of a picture source back into a picture image record.
class CPictGetValue final : public XAction
{
public:
    /// Clears `image` (no source, no data format, both values empty).
    explicit CPictGetValue(CPictureImage &image);
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override;
    void OnLazyValue(XOnDmnd *part) override;
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

private:
    CPictureImage &m_image;
};

// The picture routines of the background format.

/// The id of `picture` in `factory`: 0 for none, its own id when it belongs to that factory,
/// else the id of the equal source of the factory, made when none exists (-1 when none can be).
int PictureUrlIdIn(kvxpu::IPUPicture *picture, CDataHolder &factory);
/// The id of the picture format equal to the image style, made when none exists; -1 for none.
int PictureFmtIdIn(XProperty &imageStyle, CDataHolder &factory);
/// The picture a background refers to.
kvxpu::IPUPicture *PictureRefOf(const CBackground &background);

} // namespace kvx
