#pragma once

// CReportWrap: the editable copy of one report definition that dialogs, panels and the
// conversion of old report blocks work on. The wrapper is itself the report's style (kind 39:
// flags, filter, row backgrounds, widths, level bounds); it holds the report's name, its
// grouping levels and total group (CRepGroupWrap), its sort keys, its columns and the six
// fonts of its parts. It is made for a new report, loaded from a report, or copied; callers
// change its members directly, and Save writes the whole definition back into the project as
// a sequence of the project's commands inside the caller's undo step, creating the report on
// the first save of a new one. Items are matched by key, so a kept group, sort key or column
// keeps its model item across saves.

#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Services/RepGroupWrap.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kvx {

class CDataUnknown;
class XChFieldDef;
class XChReport;
class XIterator;
class XProject;

/// One sort key of a report.
struct CRepSortWrap
{
    XPtr<XChFieldDef> m_field;
    bool m_descending = false;
};

/// One column of a report.
struct CRepSelWrap
{
    CRepSelWrap();

    XPtr<XChFieldDef> m_field;
    QString m_caption;
    CTextStyle m_font;
};

class CReportWrap : public CReportStyle, public CObj
{
public:
    /// The colour that stands for no row background.
    static constexpr unsigned long noBackground = 0xFF000000ul;

    /// A new report definition for `project` (required); an empty or null name is replaced
    /// by the first free generated name.
    CReportWrap(XProject *project, const QString &name);
    /// A wrapper loaded from `report`, a report of `project`.
    CReportWrap(XChReport *report, XProject *project);
    /// A deep copy: the groups are copied, never shared.
    CReportWrap(const CReportWrap &other);
    CReportWrap &operator=(const CReportWrap &) = delete;
    ~CReportWrap() override;

    int GetAllMembers() const override { return CReportStyle::AllMembers; }

    /// The edited report into `out` with a reference added; false and null without one.
    bool getOriginal(XChReport **out) const;
    XChReport *GetOriginalReport() const { return m_origReport.Get(); }
    /// The report's name (the holders' word for it).
    const QString &Name() const { return m_name; }
    /// Forgets the edited report: the next Save creates a new one.
    void ResetOriginal();

    unsigned long getClrEven() const;
    unsigned long getClrOdd() const;
    void setClrEven(unsigned long colour);
    void setClrOdd(unsigned long colour);

    /// The display name of a summary kind; "Error!" for a kind outside 0 to 3.
    static QString GetSumNameStr(ESummaryType kind);

    /// Completes every font of the report, its groups and columns with default values; a
    /// member already set is never changed.
    void FillDefaultFonts();
    /// Whether some column is on `field` (null: some column has no field).
    bool IsSelected(const XChFieldDef *field) const;

    /// Writes the definition into `project` as commands of the project, inside the caller's
    /// undo step; a new wrapper creates its report at the end of the report list first.
    void Save(XProject *project);

    /// The generated name for `n`: "Report<n>".
    static QString GeneratedName(int n);
    /// The first generated name that no report of `project` carries (exact comparison).
    static QString FreeName(XProject *project);

    XPtr<XChReport> m_origReport;
    QString m_name;
    std::vector<XPtr<CRepGroupWrap>> m_groups;
    XPtr<CRepGroupWrap> m_totals;
    std::vector<CRepSortWrap> m_sorts;
    std::vector<CRepSelWrap> m_selected;
    CTextStyle m_headerFont;     ///< report text property 35
    CTextStyle m_textFont;       ///< report text property 4
    CTextStyle m_font36;         ///< report text property 36
    CTextStyle m_columnFont;     ///< report text property 37
    CTextStyle m_countFont;      ///< report text property 38
    CTextStyle m_totalCountFont; ///< report text property 28

private:
    void applyNewStyle();
    void applyDefaultFonts();
    void load(CDataUnknown *report, XProject *project);
};

/// Deletes the first `n` items of `items` (owned by `owner`) in one delete command of
/// `project`; 0 or less means all but the last -n items. Nothing is done when that leaves
/// nothing to delete.
void ClearNValues(XObj *owner, XIterator *items, XProject *project, int n);

} // namespace kvx
