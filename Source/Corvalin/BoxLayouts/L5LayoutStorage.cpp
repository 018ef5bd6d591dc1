// The stored form of a version 5 layout (the tags in L5Records.h), its layout style, and the
// comparing and copying of layouts.

#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5GridLine.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/Model/FieldTable.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kvx {

using namespace l5records;

namespace {

bool l5StorageMarginsEqual(double a, double b)
{
    return std::fabs(a - b) <= CLSBoxLayoutStyle::marginTolerance;
}

} // namespace

void CBoxLayout::refuseRecord()
{
    ReportStatus(-4);
}

void CBoxLayout::WriteFields(XAction &action)
{
    WriteOwnFields(action);
    action.OnField(endOfAttributesTag, nullptr, 0);
    const auto child = [&action](const XPtr<CDataUnknown> &object) {
        if (object)
            action.OnChild(static_cast<XObject *>(object.Get()));
    };
    child(m_header[0]);
    child(m_header[1]);
    for (const XPtr<CDataUnknown> &cell : std::vector(m_cells))
        child(cell);
    for (const XPtr<CDataUnknown> &line : std::vector(m_horzLines))
        child(line);
    for (const XPtr<CDataUnknown> &line : std::vector(m_vertLines))
        child(line);
    child(m_footer[0]);
    child(m_footer[1]);
}

// The records of a layout, in the order they are written: the four margins (a margin that is
// no finite number is read as 0), the row and column counts as 16-bit numbers (never fewer
// than one; a grid past the cells a layout may hold is refused), and the three settings as
// bytes (their lowest bit). A record without data is not read.
struct CBoxLayoutFields
{
    using Row = fieldtable::FieldRow<CBoxLayout>;
    using V = fieldtable::EFieldValue;

    template <double CDRect::*Side>
    static void writeMargin(const CBoxLayout &layout, int tag, XAction &action)
    {
        action.OnField(tag, &(layout.m_margins.*Side), 0);
    }
    template <double CDRect::*Side>
    static bool readMargin(CBoxLayout &layout, int, const void *data, int)
    {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        layout.m_margins.*Side = std::isfinite(value) ? value : 0.0;
        return true;
    }
    template <int CBoxLayout::*Count>
    static void writeCount(const CBoxLayout &layout, int tag, XAction &action)
    {
        const auto count = static_cast<std::int16_t>(layout.*Count);
        action.OnField(tag, &count, 0);
    }
    static bool readCount(CBoxLayout &layout, int tag, const void *data, int)
    {
        layout.readCount(tag, data);
        return true;
    }
    template <std::int32_t CBoxLayout::*Setting>
    static void writeSetting(const CBoxLayout &layout, int tag, XAction &action)
    {
        const auto setting = static_cast<unsigned char>(layout.*Setting);
        action.OnField(tag, &setting, 0);
    }
    template <std::int32_t CBoxLayout::*Setting>
    static bool readSetting(CBoxLayout &layout, int, const void *data, int)
    {
        layout.*Setting = static_cast<const unsigned char *>(data)[0] & 1;
        return true;
    }
    template <double CDRect::*Side> static constexpr Row margin(int tag, const char *xmlName)
    {
        return {tag, 0, nullptr, &writeMargin<Side>, &readMargin<Side>, V::Scalar, 0, xmlName};
    }
    template <int CBoxLayout::*Count> static constexpr Row count(int tag, const char *xmlName)
    {
        return {tag, 0, nullptr, &writeCount<Count>, &readCount, V::Scalar, 0, xmlName};
    }
    template <std::int32_t CBoxLayout::*Setting>
    static constexpr Row setting(int tag, const char *xmlName)
    {
        return {tag,       0, nullptr, &writeSetting<Setting>, &readSetting<Setting>,
                V::Scalar, 0, xmlName};
    }

    static const Row rows[];
};

// Defined in the class's scope, which may name the layout's members.
const CBoxLayoutFields::Row CBoxLayoutFields::rows[] = {
    margin<&CDRect::top>(tagTopMargin, "top-margin"),
    margin<&CDRect::left>(tagLeftMargin, "left-margin"),
    margin<&CDRect::right>(tagRightMargin, "right-margin"),
    margin<&CDRect::bottom>(tagBottomMargin, "bottom-margin"),
    count<&CBoxLayout::m_rowCount>(tagRowCount, "rows"),
    count<&CBoxLayout::m_columnCount>(tagColumnCount, "columns"),
    setting<&CBoxLayout::m_settingA>(tagSettingA, "setting-a"),
    setting<&CBoxLayout::m_settingB>(tagSettingB, "setting-b"),
    setting<&CBoxLayout::m_settingC>(tagSettingC, "setting-c"),
};

void CBoxLayout::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CBoxLayout>(CBoxLayoutFields::rows, *this, action,
                                              fieldtable::WrittenVersion(action));
}

void CBoxLayout::readCount(int tag, const void *data)
{
    std::int16_t stored = 0;
    std::memcpy(&stored, data, sizeof stored);
    // The grid never has fewer than one row and one column.
    const int count = std::max<int>(stored, 1);
    const long long rows = tag == tagRowCount ? count : m_rowCount;
    const long long columns = tag == tagColumnCount ? count : m_columnCount;
    if (rows * columns > maxL5GridCells) {
        refuseRecord();
        return;
    }
    if (tag == tagRowCount)
        setRowCount(count);
    else
        setColumnCount(count);
}

void CBoxLayout::ReadField(int tag, const void *data, int count)
{
    fieldtable::ReadFieldRecord<CBoxLayout>(CBoxLayoutFields::rows, *this, tag, data, count);
}

ERecordFault CBoxLayout::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CBoxLayout>(CBoxLayoutFields::rows, tag))
        return fieldtable::CheckFieldRecord<CBoxLayout>(CBoxLayoutFields::rows, tag, data, count);
    return CDataCached::CheckField(tag, data, count);
}

void CBoxLayout::readStyle(CLSBoxLayoutStyle &style) const
{
    const std::int32_t asked =
        style.m_members == 0 ? CLSBoxLayoutStyle::AllMembers : style.m_members;
    if (asked & CLSBoxLayoutStyle::mLeftMargin)
        style.m_margins.left = m_margins.left;
    if (asked & CLSBoxLayoutStyle::mTopMargin)
        style.m_margins.top = m_margins.top;
    if (asked & CLSBoxLayoutStyle::mRightMargin)
        style.m_margins.right = m_margins.right;
    if (asked & CLSBoxLayoutStyle::mBottomMargin)
        style.m_margins.bottom = m_margins.bottom;
    if (asked & CLSBoxLayoutStyle::mRows)
        style.m_rows = m_rowCount;
    if (asked & CLSBoxLayoutStyle::mColumns)
        style.m_columns = m_columnCount;
    if (asked & CLSBoxLayoutStyle::mSetting1)
        style.m_setting1 = m_settingA;
    if (asked & CLSBoxLayoutStyle::mSetting2)
        style.m_setting2 = m_settingB;
    if (asked & CLSBoxLayoutStyle::mSetting3)
        style.m_setting3 = m_settingC;
    style.m_members = asked;
}

void CBoxLayout::applyStyle(const CLSBoxLayoutStyle &style)
{
    const std::int32_t members = style.m_members;
    const auto margin = [this, members](std::int32_t member, int tag, double value) {
        if (members & member)
            SetFieldValue(tag, &value, 0);
    };
    margin(CLSBoxLayoutStyle::mTopMargin, tagTopMargin, style.m_margins.top);
    margin(CLSBoxLayoutStyle::mLeftMargin, tagLeftMargin, style.m_margins.left);
    margin(CLSBoxLayoutStyle::mRightMargin, tagRightMargin, style.m_margins.right);
    margin(CLSBoxLayoutStyle::mBottomMargin, tagBottomMargin, style.m_margins.bottom);
    const auto count = [this, members](std::int32_t member, int tag, std::int32_t value) {
        if (!(members & member))
            return;
        const std::int16_t clamped = static_cast<std::int16_t>(std::clamp(value, 1, maxL5GridCount));
        SetFieldValue(tag, &clamped, 0);
    };
    count(CLSBoxLayoutStyle::mRows, tagRowCount, style.m_rows);
    count(CLSBoxLayoutStyle::mColumns, tagColumnCount, style.m_columns);
    const auto setting = [this, members](std::int32_t member, int tag, std::int32_t value) {
        if (!(members & member))
            return;
        const unsigned char bit = value ? 1 : 0;
        SetFieldValue(tag, &bit, 0);
    };
    setting(CLSBoxLayoutStyle::mSetting1, tagSettingA, style.m_setting1);
    setting(CLSBoxLayoutStyle::mSetting2, tagSettingB, style.m_setting2);
    setting(CLSBoxLayoutStyle::mSetting3, tagSettingC, style.m_setting3);
}

std::size_t CBoxLayout::HashKey()
{
    std::size_t hash =
        static_cast<std::size_t>(m_rowCount) * 31u + static_cast<std::size_t>(m_columnCount);
    hash = hash * 31u + static_cast<std::size_t>(m_settingA);
    hash = hash * 31u + static_cast<std::size_t>(m_settingB);
    return hash * 31u + static_cast<std::size_t>(m_settingC);
}

bool CBoxLayout::IsEqual(XObj *other)
{
    CBoxLayout *layout = Of(other);
    if (!layout)
        return false;
    if (layout == this)
        return true;
    if (layout->m_rowCount != m_rowCount || layout->m_columnCount != m_columnCount ||
        layout->m_settingA != m_settingA || layout->m_settingB != m_settingB ||
        layout->m_settingC != m_settingC ||
        !l5StorageMarginsEqual(layout->m_margins.left, m_margins.left) ||
        !l5StorageMarginsEqual(layout->m_margins.top, m_margins.top) ||
        !l5StorageMarginsEqual(layout->m_margins.right, m_margins.right) ||
        !l5StorageMarginsEqual(layout->m_margins.bottom, m_margins.bottom))
        return false;
    const auto same = [](const XPtr<CDataUnknown> &a, const XPtr<CDataUnknown> &b) {
        if (!a || !b)
            return !a && !b;
        kvxls::ILSInfo *face = CL5Element::Face(a.Get());
        return face && face->IsEqual(static_cast<XObject *>(b.Get()));
    };
    for (std::size_t i = 2; i-- > 0;) {
        if (!same(m_header[i], layout->m_header[i]) || !same(m_footer[i], layout->m_footer[i]))
            return false;
    }
    using Places = std::vector<XPtr<CDataUnknown>>;
    const std::pair<const Places *, const Places *> lists[] = {
        {&m_cells, &layout->m_cells},
        {&m_horzLines, &layout->m_horzLines},
        {&m_vertLines, &layout->m_vertLines}};
    for (const auto &[minePtr, theirsPtr] : lists) {
        const Places &mine = *minePtr;
        const Places &theirs = *theirsPtr;
        if (mine.size() != theirs.size())
            return false;
        for (std::size_t i = mine.size(); i-- > 0;) {
            if (!same(mine[i], theirs[i]))
                return false;
        }
    }
    return true;
}

bool CBoxLayout::CopyFrom(XObj *other)
{
    CBoxLayout *layout = Of(other);
    if (!layout)
        return false;
    if (layout == this || m_sealed)
        return layout == this || !m_sealed;
    XPropAuto<CLSBoxLayoutStyleProp> style(CLSBoxLayoutStyle::AllMembers);
    layout->readStyle(style);
    // Narrowing first keeps the grid within its cap on the way.
    if (layout->m_columnCount < m_columnCount) {
        XPropAuto<CLSBoxLayoutStyleProp> columns(CLSBoxLayoutStyle::mColumns);
        columns.m_columns = layout->m_columnCount;
        applyStyle(columns);
    }
    applyStyle(style);
    const auto copy = [](const XPtr<CDataUnknown> &to, const XPtr<CDataUnknown> &from) {
        kvxls::ILSInfo *face = to ? CL5Element::Face(to.Get()) : nullptr;
        if (face && from)
            face->CopyFrom(static_cast<XObject *>(from.Get()));
    };
    for (std::size_t i = 0; i < 2; ++i) {
        copy(m_header[i], layout->m_header[i]);
        copy(m_footer[i], layout->m_footer[i]);
    }
    if (m_cells.size() == layout->m_cells.size()) {
        for (std::size_t i = m_cells.size(); i-- > 0;)
            copy(m_cells[i], layout->m_cells[i]);
    }
    for (std::size_t i = 0; i < std::min(m_horzLines.size(), layout->m_horzLines.size()); ++i)
        copy(m_horzLines[i], layout->m_horzLines[i]);
    for (std::size_t i = 0; i < std::min(m_vertLines.size(), layout->m_vertLines.size()); ++i)
        copy(m_vertLines[i], layout->m_vertLines[i]);
    return true;
}

} // namespace kvx
