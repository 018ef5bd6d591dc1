#pragma once

// CConstant: a named value of the project (a text, a number or a date) that formulas and
// conditions refer to by name. The formula engine finds a constant through the project, reads
// its name and value kind through its style (property kind 44) and its value through
// GetValue. The constant with id 100 is built in: "TODAY", always today's date, never changed
// and never written.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class CConstant final : public XChConstant, public CDataTNamed
{
public:
    friend class TClassCreator<CConstant>;

    /// The id of the built-in constant "TODAY".
    static constexpr int todayId = 100;

    /// Stored records.
    enum ETag : int {
        tagKind = 20,   ///< 32-bit value kind
        tagText = 51,   ///< the text value (UTF-16, counted)
        tagNumber = 72, ///< the number or date value (double)
        tagFlag = 80,   ///< the attribute byte (written for files of version 9 and later)
    };
    /// The change mask of a changed value or kind.
    static constexpr int valueChangedMask = 4;

    // XChConstant
    long GetId() const override;
    int GetId() override;
    void GetConstantStyle(CConstantStyle &style) const override;

    /// Fills the members `style` asks for (0: all); false, and no members, on failure.
    bool GetStyle(CConstantStyle &style);
    /// The name; empty when the constant has none.
    void GetName(QString &out) const;

    // XDataUnknown
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    /// The value (today's date, refreshed, for "TODAY"); true when the constant has a kind.
    bool GetValue(XVariant &out) override;
    /// Sets the value within its kind only: a value of another kind changes nothing.
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;

    // XObject
    std::int64_t GetKey64() override;

    // CDataHolded
    void WriteOwnFields(XAction &action) override;

    /// The value kind as stored (0, 3, 7, 8, or a kind this engine does not know, kept as read).
    std::int32_t ValueKind() const { return m_kind; }
    std::int8_t Flag() const { return m_flag; }

private:
    friend struct CConstantFields;
    CConstant(CDataUnknown *holder, int id);
    ~CConstant() override;

    bool isToday() const;
    double today() const;
    int applyKind(std::int32_t kind);
    int applyText(const char16_t *data, int count);
    int applyNumber(const void *data);
    void resetValueFor(std::int32_t kind);

    XVariant m_value;
    /// The value kind. Kept apart from the value so that a kind this engine cannot hold a
    /// value of still survives a round trip through a file.
    std::int32_t m_kind = 0;
    std::int8_t m_flag = 0;
};

} // namespace kvx
