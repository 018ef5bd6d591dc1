#pragma once

// CProjectVersionInfo: what a project knows about its file and itself: the file-type word (the
// template type in its high half for template file types), the template type last set, the
// document's path and title texts, the product name, its dates (date 1, date 2 and creation,
// with the validity of the first two), the unique-number counter and the project identifier.
// The stored attributes are handed out by reference for the attribute exchange and the visit,
// which read and write them as they are stored.

#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Model/IFileVersion.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace kvx {

class CProjectVersionInfo final : public IFileVersion
{
public:
    /// A new document: every date is `now`.
    void StartDates(double now);

    /// The file type (the low half of the file-type word, sign-extended).
    int FileType() const override;
    /// The template type of a template file type; -1 for any other.
    int TemplateType() const override;
    /// Packs the file-type word and keeps the template type.
    void SetFileType(int fileType, int templateType);
    /// The template type last set, or the file-type word's when none was set.
    int EffectiveTemplateType() const;
    const QString &ProductName() const { return m_productName; }
    /// A null text stores the current product's name.
    void SetProductName(const QString &name);
    /// The version code of the format the project was last written in by a save that
    /// succeeded (the current version until one says otherwise).
    std::int32_t WrittenVersion() const { return m_writtenVersion; }
    /// Records a successful save in the format of `versionCode`, written by `productName`.
    void SetWrittenVersion(std::int32_t versionCode, const QString &productName)
    {
        m_writtenVersion = versionCode;
        SetProductName(productName);
    }
    QString &Text1() { return m_versionText1; }
    QString &Text2() { return m_versionText2; }
    /// The identifier, made on first use.
    const QUuid &Identity();
    /// Date 0 (creation), 1 or 2 into `out`; answers whether it is valid (the creation date
    /// always is). Other kinds are not stored: false and `out` untouched.
    bool GetDate(int which, double &out) const override;
    /// Date 1 (kind 1), date 2 (kind 2) or the creation date (any other kind).
    double StoredDate(int kind) const;
    /// The stored date of kind 0 (creation), 1 or 2 for a scope that replaces it for a while
    /// (CAutoProjectDate); null for any other kind.
    double *DateSlot(int which);
    /// The current date and time as days since 30 December 1899.
    static double CurrentDateTime();

    // The stored attributes.
    std::int32_t &UniqueNumber() { return m_uniqueNumber; }
    std::int32_t UniqueNumber() const { return m_uniqueNumber; }
    std::int32_t &FileTypeWord() { return m_fileTypeWord; }
    std::int32_t FileTypeWord() const { return m_fileTypeWord; }
    double &Date1() { return m_date1; }
    double &CreationDate() { return m_creationDate; }
    double &Date2() { return m_date2; }
    /// Date 1 valid, date 2 valid.
    std::uint8_t *DatesValid() { return m_datesValid; }
    QUuid &ProjectId() { return m_projectId; }
    const QUuid &ProjectId() const { return m_projectId; }

private:
    std::int32_t m_uniqueNumber = 0;       ///< attribute 20
    std::int32_t m_fileTypeWord = 29;      ///< attribute 36: file type, template type above
    double m_date1 = 0;                    ///< attribute 56
    double m_creationDate = 0;             ///< attribute 72
    double m_date2 = 0;                    ///< attribute 88
    std::uint8_t m_datesValid[2] = {0, 0}; ///< attribute 97
    std::int32_t m_templateType = -1;      ///< the template type last set; -1 none
    QString m_versionText1;                ///< the path of the document's file
    QString m_versionText2;                ///< the document's title
    QString m_productName = QString::fromUtf16(currentProductName);
    std::int32_t m_writtenVersion = currentVersionCode;
    QUuid m_projectId;
};

} // namespace kvx
