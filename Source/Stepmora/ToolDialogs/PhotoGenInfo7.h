#pragma once
// PhotoManager::CPhotoGenInfo7: one setting of the photo manager: which picture field of the
// boxes (the photo field) is filled from which other field of the same box (the generating
// field), how that field's value becomes a file name (a name template for person names, a file
// type), where the pictures are looked up (a folder, an FTP or HTTP address) and whether the
// chart keeps the picture's bytes or a reference to it.

#include <QtCore/QString>

#include <array>
#include <cstdint>

namespace kvx::PhotoManager {

enum EPHGTargetType : std::uint8_t { PHG_DISK = 0, PHG_FTP = 1, PHG_HTTP = 2 };
enum EPHGStoreType : std::uint8_t { PHG_EMBEDDED = 0, PHG_LINK = 1 };

/// The file types a picture name ends with, by index.
inline constexpr std::array<const char *, 13> kPhotoFileTypes{
    ".bmp", ".dib", ".gif", ".emf", ".jpg", ".jpeg", ".pcx",
    ".png", ".ico", ".tga", ".wmf", ".tif", ".tiff"};
/// Field types and the formula kind the photo manager tells apart.
inline constexpr int kPhotoPictureType = 5;
inline constexpr int kPhotoNameType = 2;
inline constexpr int kPhotoFormulaKind = 3;
/// The name templates of person names: Last, First, FLast, FirstL, FirstLast.
inline constexpr int kPhotoNameTemplateCount = 5;

struct CPhotoGenInfo7
{
    long m_photoField = -1;
    long m_genField = -1;
    int m_fileType = 0;
    std::uint8_t m_nameTemplate = 0;
    std::uint8_t m_targetType = PHG_DISK;
    std::uint8_t m_storeType = PHG_EMBEDDED;
    QString m_location;

    /// The target type as it is used: anything but FTP and HTTP is a folder.
    EPHGTargetType Target() const
    {
        return m_targetType == PHG_FTP || m_targetType == PHG_HTTP ? EPHGTargetType(m_targetType)
                                                                    : PHG_DISK;
    }
    /// The file type's ending; an index outside the list is the first.
    QString FileTypeText() const
    {
        const std::size_t at =
            m_fileType >= 0 && std::size_t(m_fileType) < kPhotoFileTypes.size() ? m_fileType : 0;
        return QString::fromLatin1(kPhotoFileTypes[at]);
    }
    bool operator==(const CPhotoGenInfo7 &) const = default;
};

} // namespace kvx::PhotoManager
