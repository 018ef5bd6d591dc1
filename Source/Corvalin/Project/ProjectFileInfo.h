#pragma once

// CProjectFileInfo: the information record of a chart file that the project fills for its
// own content (CProject::GetFileInfo): protection, file type, version, the number of people,
// the preview picture, five summary texts and the product name.

#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <utility>

namespace kvx {

enum EFileType : std::int32_t;

/// A preview the host drew: the picture's type (as the host's drawing answers it) and its
/// bytes.
class CPreviewImage final : public CObj
{
public:
    CPreviewImage(int type, QByteArray data)
        : m_type(type)
        , m_data(std::move(data))
    {}
    int Type() const { return m_type; }
    const QByteArray &Data() const { return m_data; }

private:
    int m_type;
    QByteArray m_data;
};

/// A cached preview picture and its size in pixels; empty without a picture.
struct CPreviewPicture
{
    XPtr<XObj> picture;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool IsEmpty() const { return !picture; }
    void Clear() { *this = CPreviewPicture(); }
};

struct CProjectFileInfo
{
    /// What a caller asks GetFileInfo to fill besides the fields always written.
    enum ERequest : std::uint32_t {
        frProgramVersion = 0x01,
        frSavedValue = 0x02,
        frCount = 0x04,
        frPreview = 0x08,
        frFreshPreview = 0x10, ///< with frPreview: the preview is made again
        frSummaryTexts = 0x20,
        frProtectionText = 0x40,
    };
    /// Bits of `flags`.
    enum EFlag : std::uint32_t {
        fiBasic = 14,               ///< always set by the project
        fiPasswordProtected = 0x10, ///< a stored one-line password
        fiPasswordWithLines = 0x20, ///< a stored password that holds a carriage return
        fiProtectionMask = 0x30,    ///< both: the project has a protection text
    };
    static constexpr std::uint32_t currentProgramVersion = currentFileVersion;
    /// The version code of a record that names no version (0xF2 alone).
    static constexpr std::uint32_t noVersionCode = 0xF2;
    /// `flags` of a file's record: it does not exist, may be written, may be read.
    static constexpr std::uint32_t fsMissing = 0x1;
    static constexpr std::uint32_t fsWritable = 0x2;
    static constexpr std::uint32_t fsReadable = 0x4;

    /// The product name of the version `versionCode` into `name` (its text answered) and, when
    /// `types` is given, the four format codes of its version group (Boundary/VersionTable).
    static const wchar_t *GetProdName(std::wstring &name, int versionCode, EFileType *types);

    std::uint32_t flags = 0;
    /// The file type; for a template file type the template type in the high 16 bits.
    std::int32_t version = -1;
    std::uint32_t programVersion = 0;
    /// The value kept when the file was saved; both halves -1 when there is none.
    std::int64_t savedValue = -1;
    /// The number of people over all scenarios (0 for templates).
    std::int32_t count = 0;
    CPreviewPicture preview;
    QString texts[5];
    QString productName;
    QString protectionText;
};

} // namespace kvx
