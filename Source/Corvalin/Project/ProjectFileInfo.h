#pragma once

// CProjectFileInfo: the information record of a chart file that the project fills for its
// own content (CProject::GetFileInfo): protection, file type, version, the number of people,
// the preview picture, five summary texts and the product name.

#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstddef>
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

/// The last author as a file records it: two values, two dates, the name, the e-mail address
/// and a closing value. The first 24 bytes (the values and the dates) travel as one block.
struct CAuthorRecord
{
    static constexpr int headSize = 24;

    std::int32_t value1 = -1;
    std::int32_t value2 = -1;
    double date1 = 0;
    double date2 = 0;
    QString name;
    QString email;
    std::uint32_t last = 0;

    /// The 24-byte block, little-endian.
    QByteArray Head() const
    {
        QByteArray head(headSize, '\0');
        putLe(head.data(), std::uint32_t(value1));
        putLe(head.data() + 4, std::uint32_t(value2));
        putLe(head.data() + 8, std::bit_cast<std::uint64_t>(date1));
        putLe(head.data() + 16, std::bit_cast<std::uint64_t>(date2));
        return head;
    }
    /// Takes the block from `head` when it holds at least 24 bytes; false (nothing taken)
    /// otherwise.
    bool SetHead(const QByteArray &head)
    {
        if (head.size() < headSize)
            return false;
        value1 = std::int32_t(getLe<std::uint32_t>(head.constData()));
        value2 = std::int32_t(getLe<std::uint32_t>(head.constData() + 4));
        date1 = std::bit_cast<double>(getLe<std::uint64_t>(head.constData() + 8));
        date2 = std::bit_cast<double>(getLe<std::uint64_t>(head.constData() + 16));
        return true;
    }
    /// Back to an empty record.
    void Clear() { *this = CAuthorRecord(); }

    bool operator==(const CAuthorRecord &) const = default;

private:
    template <class T> static void putLe(char *at, T value)
    {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            at[i] = char((value >> (8 * i)) & 0xFF);
    }
    template <class T> static T getLe(const char *at)
    {
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= T(static_cast<unsigned char>(at[i])) << (8 * i);
        return value;
    }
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
    /// The last author (with frSavedValue, which also gives its keys in `savedValue`).
    CAuthorRecord author;
    QString texts[5];
    QString productName;
    QString protectionText;
};

} // namespace kvx
