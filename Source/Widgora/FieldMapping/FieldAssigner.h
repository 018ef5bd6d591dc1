#pragma once
// CFieldAssigner: which field definition of a destination project each field definition of a
// source project becomes, when contents, formats, persons or boxes are carried from one chart
// into another or a chart template is applied. The copies of the engine ask it through
// IXFieldAssigner::GetAssoc; a source field without a partner is left out (-1).
//
// Assign pairs the fields automatically: with the matching flag by the identification roles of
// the destination (a role the destination marks as absent keeps its source field out), then by
// names, exact names first and, with the matching flag, unified names (no blanks or
// underscores, upper case). Plain destination fields are served before computed ones, and a
// computed destination takes a source only when both formulas are equal over paired fields.
// The type rules depend on the mode, the caller's kind of operation.

#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XPtr.h"

#include <map>
#include <set>
#include <vector>

#include <QtCore/QString>

class QWidget;

namespace kvx {

class XChart;
class XChFieldDef;
class XProject;

class CFieldAssigner : public IXFieldAssigner
{
public:
    /// The caller's kind of operation.
    enum EMode : long {
        amContents = 1,  ///< paste contents: computed destinations are excluded
        amFormats = 2,   ///< paste format: pictures with pictures only
        amPersons = 3,   ///< paste person: only the plain fields of the source take part
        amChartData = 4, ///< drop or paste boxes into a chart view, copy
        amTemplate = 5,  ///< apply a chart template
    };
    /// How CanAssign compares names.
    enum eCanAssignComparision { cacNone = 0, cacExact = 1, cacUnified = 2 };
    /// Assign's flags: show the mapping dialog when fields remain unassigned; match through
    /// the mapping (roles and unified names too).
    enum EAssignFlags : long { afShowDialog = 0x1, afMatch = 0x2 };
    /// The messages of an empty result with a window.
    static constexpr std::uint32_t kIncompatibleTypesText = 5366;
    static constexpr std::uint32_t kMapOneFieldText = 5365;

    CFieldAssigner(XProject *dst, XProject *src, long mode);
    CFieldAssigner(const CFieldAssigner &other);
    CFieldAssigner &operator=(const CFieldAssigner &other);
    ~CFieldAssigner() override;

    /// Clears everything and takes both projects and their fields (in mode 3 only the source's
    /// plain fields); true when both projects give their fields.
    bool Construct(XProject *dst, XProject *src, long mode);
    void Clear();
    /// Empties the map; answers 0.
    int ClearMap();

    // IXFieldAssigner
    long GetAssoc(long srcId) override { return SrcToDst(srcId); }

    /// The destination id of a source id; -1 when unassigned.
    long SrcToDst(long srcId) const;
    /// The first source id (in source-id order) assigned to `dstId`; -1 for none.
    long DstToSrc(long dstId) const;
    XChFieldDef *GetSrcFld(long id) const;
    XChFieldDef *GetDstFld(long id) const;
    /// The partner of a field definition; null for null or none.
    XChFieldDef *ToDst(XChFieldDef *src) const;
    XChFieldDef *ToSrc(XChFieldDef *dst) const;
    bool IsSrcAssigned(XChFieldDef *src) const;
    bool IsDstAssigned(XChFieldDef *dst) const;
    /// In mode 1, whether `dst` is computed; false in other modes.
    bool IsDstExcluded(XChFieldDef *dst) const;
    int GetAssignedCount() const { return int(m_map.size()); }
    long GetFlags() const { return m_mode; }

    /// Equal value types, both texts or names, or both numeric.
    static bool FieldTypesAreEqual(XChFieldDef *a, XChFieldDef *b);
    /// Whether `src` may go into `dst` (see the header's introduction).
    bool CanAssign(XChFieldDef *dst, XChFieldDef *src, bool compareNames,
                   eCanAssignComparision cmp) const;
    /// `src` becomes `dst`; with a null `src` the first source of `dst` is taken off.
    void SetAssign(XChFieldDef *dst, XChFieldDef *src);
    /// Pairs the fields automatically and answers the number of pairs. With a window and
    /// afShowDialog, when a source field is left without a partner, "Map Fields" lets the
    /// user map it, make it a new field (created inside the caller's edit step) or leave it
    /// out; `chart`, `elementFlags` and `byName` are given to it. A cancelled dialog answers
    /// -1. With a window and no dialog, an empty result shows a message.
    int Assign(QWidget *parent, XChart *chart, int elementFlags, bool byName, long flags);

    XProject *DstProject() const { return m_dst.Get(); }
    XProject *SrcProject() const { return m_src.Get(); }
    /// The fields taking part, in their projects' order.
    std::vector<XChFieldDef *> DstFields() const;
    std::vector<XChFieldDef *> SrcFields() const;
    /// A field made in the destination for a source (by the mapping dialog) takes part.
    void NoteDstField(XChFieldDef *field);

private:
    using CFields = std::vector<XPtr<XChFieldDef>>;
    static CFields fieldsOf(XProject *project, bool plainOnly, bool *given);
    static XChFieldDef *findIn(const CFields &fields, long id);
    /// One name pass over the unassigned destination fields, plain ones first.
    int namePass(eCanAssignComparision cmp, const std::set<QString> &excluded);
    /// The role pass `pass` (0 names as they are, 1 unified); notes absent roles' names.
    int rolePass(int pass, std::set<QString> &excluded, bool &attempted);
    bool formulasMatch(XChFieldDef *dst, XChFieldDef *src) const;

    XPtr<XProject> m_dst;
    CFields m_dstFields;
    bool m_dstGiven = false;
    XPtr<XProject> m_src;
    CFields m_srcFields;
    bool m_srcGiven = false;
    std::map<long, long> m_map; ///< source id to destination id
    long m_mode = 0;
};

} // namespace kvx
