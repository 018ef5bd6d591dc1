#pragma once
// CFieldAssigner: which field of a target project stands for each field of a source project,
// when values or looks are carried from one to the other (a paste of contents or persons from
// another chart). A field of the source with a definition of the same id in the target is
// taken as that field until an assignment says otherwise; an assignment can also leave a
// field out.

#include <map>

namespace kvx {

class XProject;

class CFieldAssigner
{
public:
    /// What is carried: contents, formats, persons or chart data (the modes of the paste).
    enum EMode : int { amContents = 1, amFormats = 2, amPersons = 3, amChartData = 4 };

    /// An assigner between the field definitions of `target` and `source` (both not owned;
    /// the same project for a copy inside one chart).
    CFieldAssigner(XProject *target, XProject *source, int mode);

    /// The target field of source field `sourceId`; negative when it is not assigned.
    int SrcToDst(int sourceId) const;
    /// The source field that stands for target field `targetId`; negative for none.
    int DstToSrc(int targetId) const;
    /// Makes `targetId` the field of `sourceId` (negative: the field is left out).
    void Assign(int sourceId, int targetId);
    int GetMode() const { return m_mode; }

private:
    /// The field of the same id in the target, or -1.
    int sameField(int sourceId) const;

    XProject *m_target;
    XProject *m_source;
    int m_mode;
    std::map<int, int> m_assigned;
};

} // namespace kvx
