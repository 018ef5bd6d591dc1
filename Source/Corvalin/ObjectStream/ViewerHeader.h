#pragma once

// QY5::CViewerHeader: the header of a viewer file (".qyv"). All integers 32-bit little-endian:
//   0  "qyv" 0          4  file type            8  header version (7.0's for 7.0 to 7.1)
//   12 author key 1     16 author key 2         20 box count
//   24 24 bytes of the author record
//   48 real version and 52 protection type (0, 16, 32, 48), when the header version is above
//      7.0's beta; for type 48 then the length and the Ascii85 text of the prepared password
//   then the payload's length and the payload.
// A source that begins with "qy5" 0 is a raw object stream without header. Versions 5.1.5 and
// 6.03 have no field for the protection type: protected projects cannot be written for them.
//
// Protection type 48 keeps the project's protection text in the header, reversibly coded
// (Ascii85 of its stored form): anyone who has the file can read it. That is the format, kept
// for the files that use it; types 16 and 32 store no password.

#include "Smorvale/Model/FileVersions.h"

#include <QByteArray>

#include <cstdint>

namespace QY5 {

inline constexpr char viewerMagic[4] = {'q', 'y', 'v', 0};
inline constexpr char rawStreamMagic[4] = {'q', 'y', '5', 0};
/// The fixed part of the header, up to the protection type.
inline constexpr int viewerFixedHeaderSize = 56;
/// Header versions above this one carry the real version and the protection type.
inline constexpr std::int32_t lastVersionWithoutProtection = kvx::fileVersion7Beta;
inline constexpr std::int32_t protectedHeaderVersion = kvx::fileVersion7;
inline constexpr std::int32_t lastVersionShownAs7 = kvx::fileVersion71;

struct CViewerHeader
{
    std::int32_t fileType = 31;
    std::int32_t headerVersion = kvx::currentFileVersion;
    std::int32_t authorKey1 = -1;
    std::int32_t authorKey2 = -1;
    std::int32_t boxCount = 0;
    QByteArray author = QByteArray(24, 0);
    std::int32_t realVersion = kvx::currentFileVersion;
    std::int32_t protection = 0;
    QByteArray storedPassword; ///< type 48: the Ascii85 text of the prepared password

    /// The header for `version`: the header version as written, the real version kept.
    static CViewerHeader ForVersion(std::int32_t version);
    /// The version the data was written for (the real one when the header has it).
    std::int32_t Version() const;
    bool HasProtectionFields() const { return headerVersion > lastVersionWithoutProtection; }
    /// The header's bytes (without the payload length).
    QByteArray Bytes() const;
};

/// Whether a version code is one a viewer file may carry: a released build and at most 11.0
/// (or any build of 11).
bool IsValidViewerVersion(std::int32_t version);
/// The viewer reader's probe over the first bytes of a source.
bool ProbeViewerBytes(const char *bytes, long count);
/// The version code written for a viewer format code (0 means 31); 0 for a code of no viewer
/// version.
std::int32_t ViewerVersionOf(std::int32_t code);

} // namespace QY5
