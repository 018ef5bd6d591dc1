#pragma once

// XVariant: the one value type of the chart model. Field values, constants, formula results,
// map keys and values, parameters and the old and new values kept for undo and change tracking
// all travel as an XVariant.
//
// A small tagged value of fixed footprint (24 bytes): the kind, a 32-bit head word and a
// 16-byte body. Texts of up to 7 UTF-16 units live inside the value; longer texts, byte blocks
// and number arrays live on the heap and are copied deeply, object references are counted.

#include "Smorvale/Model/ModelFwd.h"

#include <cstdint>

class QString;

namespace kvx {

/// The kinds of an XVariant. The numbers are stored in chart records and undo records.
enum EVariantKind : std::int32_t {
    xvEmpty = 0,
    xvObject = 1,       ///< one counted reference to an XObj (may be null)
    xvInt64 = 2,        ///< 64-bit integer
    xvText = 3,         ///< zero-terminated UTF-16 text
    xvBool = 4,         ///< the "switch"
    xvInt = 5,          ///< 32-bit integer
    xvMoney = 6,        ///< 64-bit fixed point in ten-thousandths
    xvAmount = 7,       ///< double
    xvDate = 8,         ///< days since 30 December 1899, fraction for the time of day
    xvTaggedObject = 9, ///< counted reference and a 32-bit tag chosen by the setter
    xvComputed = 10,    ///< status (0 initial, 1 valid, -1 out of range), value, auxiliary value
    xvBytes = 11,       ///< byte block
    xvNumbers = 12,     ///< array of doubles
    xvDateSpan = 13,    ///< date interval, added to and subtracted from dates
};

/// Selectors of a date interval: which count it carries.
enum EDateSpanSelector : std::uint8_t {
    dsDaysFrom = 0, ///< a 32-bit count of days and the date they were measured from
    dsCount16 = 1,  ///< a 16-bit count
    dsCount8 = 2,   ///< an 8-bit count
    dsCount32 = 3,  ///< a 32-bit count
};

/// Status words of a computed number.
enum EComputedStatus : std::int32_t {
    csOutOfRange = -1,
    csInitial = 0,
    csValid = 1,
};

class XVariant
{
public:
    /// Two computed numbers and two number-array elements are equal within this distance.
    static constexpr double numberTolerance = 1e-9;
    /// Texts up to this many UTF-16 units are held inside the value.
    static constexpr std::uint32_t inlineTextCapacity = 7;
    /// The largest text, byte block and number array the value accepts (a 32-bit byte size).
    static constexpr std::uint32_t maxTextLength = 0x7FFFFFFEu;
    static constexpr std::uint32_t maxNumberCount = 0x1FFFFFFFu;

    XVariant() noexcept = default;
    XVariant(const XVariant &other);
    XVariant(XVariant &&other) noexcept;
    ~XVariant();

    XVariant &operator=(const XVariant &other);
    XVariant &operator=(XVariant &&other) noexcept;

    /// Releases what the value owns, zero-fills it and sets `kind`. A new text starts empty.
    void Clear(std::int32_t kind = xvEmpty);

    std::int32_t GetKind() const { return m_kind; }
    bool IsEmpty() const { return m_kind == xvEmpty; }

    // Setters. Those that allocate answer false when the size is refused or the memory is not
    // there, and then leave the value as it was; all others always succeed.

    /// Kind 1; the new reference is taken before the old payload is dropped.
    void SetObject(XObj *object);
    /// Kind 9; the new reference is taken before the old payload is dropped.
    void SetTaggedObject(XObj *object, std::int32_t tag);
    /// Kind 3; null counts as the empty text.
    bool SetText(const char16_t *text);
    bool SetText(const char16_t *text, std::uint32_t length);
    bool SetText(const QString &text);
    void SetInt64(std::int64_t value);
    void SetBool(bool value);
    /// Kind 5; a value already of kind 5 only takes the new number.
    void SetInt(std::int32_t value);
    /// Kind 6, in ten-thousandths.
    void SetMoney(std::int64_t value);
    /// Kind 7 or 8 (any other kind is refused and answers false, leaving the value as it was).
    bool SetDouble(double value, std::int32_t kind);
    /// Keeps kind 7 or 8 and changes only the double; any other value becomes kind 7.
    void SetAmount(double value);
    void SetDate(double oleDate) { SetDouble(oleDate, xvDate); }
    void SetComputed(std::int32_t status, double value, double auxiliary = 0.0);
    /// Kind 11: a block of `length` bytes, copied from `source` when given (else zero-filled).
    bool SetBytes(std::uint32_t length, const void *source);
    /// Kind 12: `count` doubles copied from `source` when given (else zeros).
    bool SetNumbers(std::uint32_t count, const double *source);
    /// Kind 13. Refused (false, value unchanged) for an unknown selector or a count that does
    /// not fit the field the selector names. `from` is kept for selector 0 only.
    bool SetDateSpan(std::uint8_t selector, std::int32_t count, double from = 0.0);
    /// The parts of a date interval that carries several counts at once (the sum of two
    /// intervals of different selectors).
    struct DateSpanParts
    {
        std::uint8_t selector = dsDaysFrom;
        std::int32_t years = 0;  ///< the 16-bit count
        std::int32_t months = 0; ///< the 8-bit count
        std::int32_t days = 0;   ///< the 32-bit count
        double from = 0.0;       ///< kept for selector 0 only
    };
    /// Kind 13 with every count of `parts`. Refused (false, value unchanged) for an unknown
    /// selector or a count that does not fit its field.
    bool SetDateSpanParts(const DateSpanParts &parts);

    // Getters answer 0, null or empty for a value of another kind.

    XObj *GetObject() const;
    std::int32_t GetTag() const;
    std::int64_t GetInt64() const;
    bool GetBool() const;
    std::int32_t GetInt() const;
    std::int64_t GetMoney() const;
    /// The double of kinds 7 and 8.
    double GetDouble() const;
    std::int32_t GetComputedStatus() const;
    double GetComputedValue() const;
    double GetComputedAuxiliary() const;

    /// The zero-terminated text of kind 3 (the empty text for other kinds).
    const char16_t *GetTextData() const;
    std::uint32_t GetTextLength() const;
    QString GetText() const;
    /// True when the text is held inside the value rather than on the heap.
    bool IsTextInline() const { return m_kind == xvText && m_head.length <= inlineTextCapacity; }

    /// The block of kind 11 (null when its length is 0) and its length.
    const unsigned char *GetBytes() const;
    unsigned char *GetBytes();
    std::uint32_t GetBytesLength() const;

    /// The array of kind 12 (null when its count is 0) and its count.
    const double *GetNumbers() const;
    double *GetNumbers();
    std::uint32_t GetNumbersCount() const;

    std::uint8_t GetDateSpanSelector() const;
    /// The count that the selector names.
    std::int32_t GetDateSpanCount() const;
    double GetDateSpanFrom() const;
    /// Every count of a date interval, whatever its selector names (zeros for other kinds).
    DateSpanParts GetDateSpanParts() const;

    /// Equality by kind: see XVariant.cpp for the rules and their tolerances.
    bool operator==(const XVariant &other) const;

private:
    union Head {
        std::uint32_t length; // text length, block length, array count
        std::int32_t number;  // integer, computed status, object tag
        bool flag;
        struct Span
        {
            std::uint8_t selector;
            std::int8_t count8;
            std::int16_t count16;
        } span;
    };
    union Body {
        char16_t chars[inlineTextCapacity + 1]; // first member: value-initialising zeroes all
        XObj *object;
        char16_t *text;
        unsigned char *bytes;
        double *numbers;
        std::int64_t integer;
        double real;
        struct Pair
        {
            double value;
            double auxiliary;
        } pair;
        struct SpanBody
        {
            std::int32_t count32;
            double from;
        } span;
    };

    void releasePayload() noexcept;
    void install(std::int32_t kind, const Head &head, const Body &body) noexcept;
    bool assignFrom(const XVariant &other);

    std::int32_t m_kind = xvEmpty;
    Head m_head{};
    Body m_body{};
};

} // namespace kvx
