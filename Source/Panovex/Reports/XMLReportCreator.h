#pragma once
// Report::CXMLReportCreator: reads the text of one report definition (root "report") into a
// predefined report for the chart the report belongs to. Fields are listed once under a key
// and a name; a name that is the name of a field role becomes the chart's field of that role,
// any other a placeholder (-4, -5, ... in document order). Sections are read in a fixed
// order (fields, columns, groups, sort keys, style, the four text styles); a missing required
// element ends the read, keeping what was stored before. One creator serves one read.

#include "Panovex/Parsing/FieldFinder.h"
#include "Panovex/Reports/ReportField.h"
#include "Panovex/Reports/ReportXml.h"

#include "Corvalin/Styles/TextStyle.h"

#include <QtCore/QString>

#include <map>
#include <stdexcept>
#include <string>

namespace kvx {
class CReportStyle;
class XProject;
} // namespace kvx

namespace Report {

class CPreReport;

class CXMLReportCreator
{
public:
    /// The failure of a check; thrown inside Create and caught there.
    class CXMLRCError : public std::runtime_error
    {
    public:
        explicit CXMLRCError(const std::string &what)
            : std::runtime_error(what)
        {}
    };

    /// Reads for `chart` (may be null: no name resolves) into `report` (borrowed).
    CXMLReportCreator(kvx::XProject *chart, CPreReport *report);
    CXMLReportCreator(const CXMLReportCreator &) = delete;
    CXMLReportCreator &operator=(const CXMLReportCreator &) = delete;

    /// Reads `text` into the report; true when every section was read.
    bool Create(const QString &text);

    /// One listed field: its key text, name, text style, resolved id and field.
    struct FieldDefEntry
    {
        QString key;
        QString name;
        kvx::CTextStyle style{0};
        long id = -3;
        FieldDefPtr field;
    };

private:
    /// What the criteria name: listed fields of the chart, by exact name.
    class CFinder final : public kvx::IFieldFinder
    {
    public:
        explicit CFinder(CXMLReportCreator &owner)
            : m_owner(owner)
        {}
        kvx::XObj *FindField(const QString &name) override;

    private:
        CXMLReportCreator &m_owner;
    };

    void read(Xml::Node *report);
    void readFieldDefs(Xml::Node *fieldDefs);
    void readSelected(Xml::Node *selected);
    void readGroups(Xml::Node *groups);
    void readSort(Xml::Node *sort);
    void readReportStyle(Xml::Node *style, kvx::CReportStyle &out);
    /// The entry that the id attribute of `element` (required) names; null when none, or
    /// when its kind is not accepted (`summaryField`: chart and absent fields only).
    const FieldDefEntry *reference(Xml::Node *element, bool summaryField);
    long resolve(const QString &key, const QString &name);

    std::map<QString, FieldDefEntry> m_entries;
    std::map<QString, int> m_roleNames;
    std::map<int, long> m_roleMap;
    CPreReport *m_report;
    kvx::XProject *m_chart;
    int m_placeholders = 0;
    CFinder m_finder{*this};
};

} // namespace Report
