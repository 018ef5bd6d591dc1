#pragma once

// CRepGroupWrap: the editable copy of one grouping level of a report definition, or of the
// report-wide total group: the group style (kind 34), the field it groups on or the mark that
// it groups on the reporting relationship, the font of its heading and, per summary kind
// (totals, average, minimum, maximum), the summary's font and the fields it covers. Report
// wrappers own their groups, copy them deeply and have each save itself into the group item
// the report's save chose by key. Every change a save makes is a command of the project,
// inside the caller's undo step.

#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstdint>
#include <vector>

class IXFieldAssigner;

namespace kvx {

class CDataUnknown;
class XChFieldDef;
class XProject;

/// What a group groups on.
enum EReportFieldsType : std::int32_t {
    rftField = 0,         ///< the field `m_field` (the total group: nothing)
    rftRelationship = -2, ///< the reporting relationship; no field
};

/// The summary kinds, the index into a group's summaries.
enum ESummaryType : std::int32_t {
    stTotals = 0,
    stAverage = 1,
    stMinimum = 2,
    stMaximum = 3,
};
inline constexpr int summaryKindCount = 4;

/// One summary kind of a group: the font of its row and the fields it is computed for
/// (membership by identity of the field-definition object; the order has no meaning).
struct CRepSumWrap
{
    CRepSumWrap();
    bool Contains(const XChFieldDef *field) const;
    /// Adds `field` unless it is null or already held.
    void Add(XChFieldDef *field);

    CTextStyle m_font;
    std::vector<XPtr<XChFieldDef>> m_fields;
};

class CRepGroupWrap : public CObj, public CRepGroupStyle
{
public:
    /// A new group of `project` (required): the default group style and fonts.
    CRepGroupWrap(XProject *project, EReportFieldsType fieldsType);
    /// A group loaded from a model group item (CRepGroupItem); a null item gives an empty
    /// group of fields type 0.
    explicit CRepGroupWrap(CDataUnknown *groupItem);
    /// A group built without a project: no style set, no fonts set, nothing in its summaries.
    CRepGroupWrap();
    CRepGroupWrap(const CRepGroupWrap &other);
    CRepGroupWrap &operator=(const CRepGroupWrap &other);
    ~CRepGroupWrap() override;

    int GetAllMembers() const override { return CRepGroupStyle::AllMembers; }

    EReportFieldsType GetFieldType() const { return m_fieldsType; }

    /// Writes the group's style, heading font and summaries into `groupItem` (its key, chosen
    /// by the report's save, stands for the field); each change one command of `project`.
    void Save(XProject *project, CDataUnknown *groupItem) const;

    /// Moves the field and the summary fields to their counterparts in `destination` by the
    /// keys `assigner` maps; false (summaries untouched) when the group's field has none.
    bool ConvertToProject(XProject *source, XProject *destination,
                          ::IXFieldAssigner *assigner);

    EReportFieldsType m_fieldsType = rftField;
    XPtr<XChFieldDef> m_field;
    CTextStyle m_font;
    std::array<CRepSumWrap, summaryKindCount> m_summaries;
};

} // namespace kvx
