#pragma once
// CDigitalEdit: an edit for a whole number within a range, read and checked on demand
// (Verify), with the up and down steps of a spin control. It keeps the last value it
// verified; the text may differ from it until the next check. Messages go through the
// prompter and only when a check is asked to report.

#include "Panovex/ValueEntry/SpinEdit.h"

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CDigitalEdit : public CSpinEdit
{
public:
    /// "Integer is not valid."
    static constexpr std::uint32_t kNotAnIntegerMessageId = 12607;
    /// The range message: two %d, the minimum then the maximum.
    static constexpr std::uint32_t kOutOfRangeMessageId = 12608;

    explicit CDigitalEdit(int value = 1, int minimum = 1, int maximum = 100,
                          QWidget *parent = nullptr);
    ~CDigitalEdit() override;

    void SetMinMax(int minimum, int maximum);
    /// A format with two %d (minimum, maximum) in place of the range message; empty: the
    /// library's message.
    void SetOutOfRangeErrorFormat(const QString &format) { m_outOfRangeFormat = format; }
    /// Stores a value inside the range and writes it as the text; one outside is ignored.
    void SetValue(int value);

    /// Reads the trimmed text. A whole non-negative number inside the range is stored (true).
    /// Outside it: with `report` the range message (value kept), without it the value clamped
    /// to the range and stored; false (a run of digits too long for 64 bits is above the
    /// range). An empty text (the range message with `report`) or any other text (12607 with
    /// `report`): false.
    bool Verify(bool report);
    /// Verify without messages; on success the stored value into `value`.
    bool GetValue(int &value);
    /// The stored value plus (minus) `step` after a silent check, through SetValue.
    void Up(int step);
    void Down(int step);

    int StoredValue() const { return m_value; }
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }

private:
    void Step(long long step);
    void ShowMessage(const QString &text) const;
    QString OutOfRangeText() const;

    int m_value;
    int m_minimum;
    int m_maximum;
    QString m_outOfRangeFormat;
};

} // namespace kvx
