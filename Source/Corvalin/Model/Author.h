#pragma once

// CAuthor: one entry of the project's list of authors, made when the editing user's name or
// e-mail address changes. It keeps the name, the e-mail address, a third text and the date on
// which it was made, and is stored in the chart file like every persistent object.

#include "Corvalin/Model/DataUnknown.h"

#include <QString>

#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class XAuthor : public virtual XObj
{
public:
    /// Zero-terminated texts, valid while the author is unchanged.
    virtual const char16_t *GetName() = 0;
    virtual const char16_t *GetEmail() = 0;
    /// The date on which the entry was made, as days since 30 December 1899.
    virtual double GetDate() = 0;
    virtual const char16_t *GetThirdText() = 0;
    /// Three texts of the project style (kind 23) of the author's project: text 1, text 3
    /// (what the viewer's about box shows as the organisation) and text 4. Each is empty when
    /// there is no project, the project has no such style or the member holds no text; the
    /// answer is valid until the same operation is called again or the author goes.
    virtual const char16_t *GetProjectText1() = 0;
    virtual const char16_t *GetProjectText3() = 0;
    virtual const char16_t *GetProjectText4() = 0;
};

class CAuthor final : public XAuthor, public CDataHolded
{
public:
    friend class TClassCreator<CAuthor>;

    enum ETag : int {
        tagName = 19,      ///< text
        tagEmail = 35,     ///< text
        tagThirdText = 51, ///< text
        tagDate = 72,      ///< eight bytes: the date as a double
    };

    // XAuthor
    const char16_t *GetName() override;
    const char16_t *GetEmail() override;
    double GetDate() override;
    const char16_t *GetThirdText() override;
    const char16_t *GetProjectText1() override;
    const char16_t *GetProjectText3() override;
    const char16_t *GetProjectText4() override;

    int GetClassId() override;
    /// Texts (count > 0: that many UTF-16 units, else up to the terminating zero; no data keeps
    /// the text) and the date answer 4; other tags go to the base.
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void WriteOwnFields(XAction &action) override;

private:
    friend struct CAuthorFields;

    CAuthor(CDataUnknown *holder, int id);
    ~CAuthor() override;

    /// Reads the member `member` of the project style into `out` and answers its text.
    const char16_t *projectText(std::int32_t member, QString &out);

    QString m_name;
    QString m_email;
    QString m_thirdText;
    double m_date = 0;
    QString m_projectTexts[3]; ///< the last answers of the three project-text operations
};

} // namespace kvx
