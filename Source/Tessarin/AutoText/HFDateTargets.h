#pragma once

// The date tags: Today, Created, Modified, Printed and Refreshed. Each takes a format code
// (bits 0-6 the date format id, 7-13 the time format, 14 the time appended, 15 the caption
// put first) and writes its date with the project's locale service; a date the project never
// set is "00/00/00".

#include "Tessarin/AutoText/HFTarget.h"

#include <cstdint>
#include <optional>

namespace kvx {

class CHFDateTarget : public CHFTarget
{
public:
    void GetTagValue(QString &out, unsigned short format, XChSubChart *subChart) const override;
    bool IsFormattingSupported() const override { return true; }
    unsigned short GetDefaultFormat() const override { return 0x8000; }
    bool FormatTag(unsigned short &format, XChartApp *app) const override;

protected:
    CHFDateTarget(EAutoTextTag type, const char16_t *name, std::uint32_t captionId);

    /// What a date query answers: no value at all, a date never set, or a date.
    struct DateAnswer
    {
        bool known = false;
        bool set = false;
        double date = 0;
    };
    /// The tag's date for a sub-chart (of a project; `subChart` is never null).
    virtual DateAnswer DateOf(XChSubChart *subChart) const = 0;

private:
    std::uint32_t m_captionId;
};

class CHFTodayTarget final : public CHFDateTarget
{
public:
    CHFTodayTarget();

protected:
    DateAnswer DateOf(XChSubChart *subChart) const override;
};

class CHFCreatedTarget final : public CHFDateTarget
{
public:
    CHFCreatedTarget();

protected:
    DateAnswer DateOf(XChSubChart *subChart) const override;
};

class CHFModifiedTarget final : public CHFDateTarget
{
public:
    CHFModifiedTarget();

protected:
    DateAnswer DateOf(XChSubChart *subChart) const override;
};

class CHFLastPrintedTarget final : public CHFDateTarget
{
public:
    CHFLastPrintedTarget();

protected:
    DateAnswer DateOf(XChSubChart *subChart) const override;
};

/// The last refresh of the chart from its data source; the model keeps no refresh record yet,
/// so every chart shows "never refreshed".
class CHFRefreshedTarget final : public CHFDateTarget
{
public:
    CHFRefreshedTarget();

protected:
    DateAnswer DateOf(XChSubChart *subChart) const override;
};

} // namespace kvx
