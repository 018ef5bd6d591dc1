#pragma once

// The picture sources of a project: where a picture comes from, a file path, an address, or
// picture data held in the chart, whose bytes live in the project's picture store and are read
// back only when the source is written or compared in full. Sources are shared format objects,
// interned once per distinct value.
//
// Embedded data is indexed by its length and a 64-bit hash of all its bytes, so that interning
// many photos compares bytes in full only against the sources whose hash agrees.

#include "Corvalin/Formats/FormatObject.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Smorvale/Model/XAction.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zt {
class IZtStreamMgr;
}

namespace kvx {

class CBackground;
class CDataFactory;
class CDataHolder;
class CPictureImage;
class XProperty;

/// The error a picture source reports when it is asked to take a second value.
inline constexpr int pictureSetTwiceError = 200;
/// The error a picture source reports when its data cannot be stored.
inline constexpr int pictureStoreError = -1;
/// How many leading bytes of embedded data a picture source keeps at hand.
inline constexpr std::uint32_t pictureHeadLength = 1024;

/// The 64-bit hash of a block of picture data that the sources are indexed by.
std::uint64_t PictureDataHash(const void *data, std::size_t length);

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
    CPictureUrl *AsPictureUrl() override { return this; }
    unsigned long AddRef() override { return CFormatObject::AddRef(); }
    unsigned long Release() override { return CFormatObject::Release(); }

    int GetClassId() override { return fciPictureUrl; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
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
    // The stored records are described by a table (PictureUrlRecords.cpp); what reading or
    // writing a record does to the picture store and the image manager is done here.
    friend struct CPictureUrlFields;

    using CFormatObject::CFormatObject;
    CDataFactory *factory() const;
    zt::IZtStreamMgr *store() const;
    zt::IZtImage *findImage(bool create);
    QString bufferKey() const;
    /// Data of a record: the data held leaves the store, the new data goes into a new stream.
    void takeData(const void *data, int count);
    /// A path or an address: the data held leaves the store, the image manager is told of it.
    void takeSourceText(const void *data, int count);
    /// The embedded data as an on-demand value: read from the store only when asked for.
    void writeStoredData(int tag, XAction &action) const;
    void storeData(const void *data, std::uint32_t length);
    void dropStoredData();
    bool intern(XPtr<IPUPicture> &out, XProperty &property);
};

/// The id of `picture` in `factory`: 0 for none, its own id when it belongs to that factory,
/// else the id of the equal source of the factory, made when none exists (-1 when none can be).
int PictureUrlIdIn(kvxpu::IPUPicture *picture, CDataHolder &factory);
/// The picture a background refers to.
kvxpu::IPUPicture *PictureRefOf(const CBackground &background);

} // namespace kvx
