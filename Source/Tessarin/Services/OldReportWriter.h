#pragma once

// COldReportWriter: one report wrapper written as a record of an old report block (version
// 6). Sizing comes first and changes the wrapper: groups, columns, sort keys and summary
// fields whose field the field map does not number are removed, and the filter is prepared
// for the older node kinds (IS EMPTY as a comparison with an empty text, CONTAINS as LIKE
// around percent signs, constants normalised). A report whose filter holds what the older
// format has no kind for cannot be written: its size is 0.

#include "Smorvale/Model/XVariant.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace expression {
class IExprNode;
class IFieldMap;
} // namespace expression

namespace kvx {

class CReportWrap;
class CTextStyle;
class XLocaleInfo;
class XObj;
class XProject;

class COldReportWriter
{
public:
    COldReportWriter(XProject *project, expression::IFieldMap *fieldMap, XLocaleInfo *locale);
    ~COldReportWriter();

    /// The record's size in bytes after preparing `report`; 0 when it cannot be written.
    unsigned GetReportSize(CReportWrap &report);
    /// The record of `report`, prepared by GetReportSize before.
    QByteArray ConvertReport(const CReportWrap &report) const;

    /// A font record of 69 bytes.
    static void WriteFont(QByteArray &out, const CTextStyle &font);

private:
    /// A filter node as the older format holds it.
    struct Node
    {
        std::uint32_t kind = 0;
        std::uint32_t oper = 0;
        std::int32_t field = -1;
        XVariant value; // a constant: text, boolean or real
        std::vector<std::unique_ptr<Node>> operands;
    };

    std::int32_t numberOf(XObj *field) const;
    std::unique_ptr<Node> prepare(const expression::IExprNode *node, int depth) const;
    std::unique_ptr<Node> prepareConstant(const XVariant &value, bool textForm) const;
    static unsigned sizeOf(const Node &node);
    void writeNode(QByteArray &out, const Node &node) const;
    unsigned sizeGroups(CReportWrap &report) const;
    unsigned sizeSelection(CReportWrap &report) const;
    unsigned sizeSort(CReportWrap &report) const;
    unsigned sizeSummary(CReportWrap &report) const;
    QByteArray nameBytes(const CReportWrap &report) const;

    XProject *m_project;
    expression::IFieldMap *m_fieldMap;
    XLocaleInfo *m_locale;
    /// The prepared filter of the report sized last; null for none.
    std::unique_ptr<Node> m_filter;
};

} // namespace kvx
