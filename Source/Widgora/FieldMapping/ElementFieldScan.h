#pragma once
// CElementFieldScan: the fields of a source project that the elements brought over with a
// chart template use (groups, profiles, reports, directories, box layouts), so that the field
// mapping keeps them mapped. Elements are matched with the destination's by name
// (MatchByName): an element the destination has under its name is scanned only when matches
// are recorded (the match-by-name flag); one the destination lacks is always scanned. The
// kinds go in the order profiles, directories, reports (predefined ones left out), groups (the
// built-in group and the one named like the destination's built-in group left out), the
// source chart's conditional formats and chart rules (only against a destination chart's,
// matched by name: the fields of each rule's condition, and for a conditional format those
// its look's box layout places), the search the source defines (the columns of its Search
// panel's directory), then the box designs' layouts.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <map>
#include <set>
#include <vector>

namespace kvx {

class CDataUnknown;
class CL6PosStyle;
class XChart;
class XChFieldDef;
class XProject;

class CElementFieldScan
{
public:
    /// The element kinds scanned, by bit.
    enum EElements : unsigned {
        efGroups = 0x02,
        efProfiles = 0x04,
        efReports = 0x08,
        efDirectories = 0x10,
        efConditionalFormats = 0x20,
        efChartRules = 0x40,
        efSearch = 0x80,
        efBoxLayouts = 0x100,
    };
    /// One element of a collection: the object, its id and its name.
    struct SElement
    {
        CDataUnknown *object = nullptr;
        int id = 0;
        QString name;
    };
    using CElements = std::vector<SElement>;

    /// Scans the elements of `src` against those of `dst`; `dstChart` is the destination chart
    /// the chart-level kinds are matched against (may be null).
    CElementFieldScan(XProject *src, XProject *dst, XChart *dstChart);
    ~CElementFieldScan();
    CElementFieldScan(const CElementFieldScan &) = delete;
    CElementFieldScan &operator=(const CElementFieldScan &) = delete;

    /// The source fields the elements of `flags` use, each once, in the order met.
    std::vector<XChFieldDef *> Scan(unsigned flags, bool byName) const;

    /// Matches `src` against `dst` by name into `out` (source element to its destination
    /// namesake, or null for none); see the header's introduction. Answers the matches made.
    static int MatchByName(const CElements &src, const CElements &dst,
                           std::map<CDataUnknown *, CDataUnknown *> &out, bool recordMatches,
                           bool includeAll);

    /// The elements of a class (`classId`) under `project`'s root, in its order.
    static CElements ElementsOf(XProject *project, int classId);

private:
    void addField(long id, std::vector<XChFieldDef *> &out, std::set<XChFieldDef *> &seen) const;
    void addItems(CDataUnknown *element, int itemClass, std::vector<XChFieldDef *> &out,
                  std::set<XChFieldDef *> &seen) const;
    void addLayoutFields(CL6PosStyle &position, bool second, std::vector<XChFieldDef *> &out,
                         std::set<XChFieldDef *> &seen) const;
    void addRuleFields(bool chartRules, std::vector<XChFieldDef *> &out,
                       std::set<XChFieldDef *> &seen) const;

    XPtr<XProject> m_src;
    XPtr<XProject> m_dst;
    XPtr<XChart> m_dstChart;
};

} // namespace kvx
