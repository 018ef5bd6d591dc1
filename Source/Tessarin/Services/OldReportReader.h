#pragma once

// COldReportReader: one report record of an old report block read into a new report wrapper
// and saved into the project. Every read takes its bytes from a cursor with a count of bytes
// left and throws CConvertReportError when fewer are left than it needs.

#include "Smorvale/Expression/ExprNode.h"
#include "Smorvale/Model/XPtr.h"

#include <QByteArray>

#include <cstdint>

namespace kvx {

class CReportWrap;
class CTextStyle;
class XChFieldDef;
class XProject;

class COldReportReader
{
public:
    COldReportReader(XProject *project, const char *bytes, long size);

    /// Reads the record and saves it as a new report; false (nothing created) when the
    /// record is ignored or cannot be converted.
    bool ReadReport();

    // Bounded reads (CConvertReportError when the bytes run out).
    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    std::int32_t ReadI32() { return std::int32_t(ReadU32()); }
    double ReadF64();
    std::int64_t ReadI64();
    QByteArray ReadBytes(long count);
    long Left() const { return m_left; }

    /// A font record into `font`; a marker other than 0 leaves it unchanged.
    void ReadFont(CTextStyle &font);
    /// An expression node; null for none.
    expression::IExprNodePtr ReadNode(int depth);

private:
    /// A count of elements that must not be negative nor larger than the bytes left.
    std::int32_t readCount();
    XPtr<XChFieldDef> readField();
    void readGroups(CReportWrap &report, bool fonts, bool groupType);
    void readSelection(CReportWrap &report, bool fonts);
    void readSort(CReportWrap &report);
    void readSummary(CReportWrap &report, int version);

    XProject *m_project;
    const char *m_cursor;
    long m_left;
    /// The deepest level of the filter being read (its root is level 0).
    int m_deepest = 0;
};

} // namespace kvx
