#pragma once

// CBranchTemplateBuilder: a branch template (template type 2): how a branch is drawn, level by
// level. For each relative level it keeps the connector line, line shadow, branch layout (its
// displacement dropped) and spacing of the first box met at that level, as easy designs of
// the template keyed (property id << 16) | (level & 0xFFFF); five chart-style values as the
// settings (1216, 0..4); and a preview of the starter chart the template makes. Levels: -1 the
// branch's top, 0 assistants, 1 the subject's own level, and so on down to 15.
//
// Lives on the caller's stack for one build; every change it makes is a property command of
// the template project, inside one batch.

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XPtr.h"

#include <map>

namespace kvx {

class XChartApp;
class XChPosition;
class XProject;

class CBranchTemplateBuilder
{
public:
    /// The chart-style settings id; indexes 0 to 4.
    static constexpr int chartStyleSetting = 1216;
    /// Relative levels from 16 on are not recorded.
    static constexpr int levelCount = 16;

    /// A new empty template project bound to `host`, stamped with template type 2.
    explicit CBranchTemplateBuilder(XChartApp *host);
    ~CBranchTemplateBuilder();
    CBranchTemplateBuilder(const CBranchTemplateBuilder &) = delete;
    CBranchTemplateBuilder &operator=(const CBranchTemplateBuilder &) = delete;

    /// Records the branch above `subject` (a box: its parent's branch; otherwise the position
    /// and everything below it). 0 with the template in `out` (the builder lets it go); -3,
    /// `out` null, without `out` or a project.
    int Build(XPtr<XProject> *out, XChPosition *subject);

    /// The easy-design key of a property at a relative level.
    static int KeyOf(int propertyId, int level) { return propertyId << 16 | (level & 0xFFFF); }

private:
    void copyBranch(XChPosition *position);
    void copyLevel(XChPosition *position, int level);
    void recordChartStyle(XChPosition *position);
    void makePreview();

    XPtr<XProject> m_project;
    XPtr<XChPosition> m_root;
    int m_baseLevel = 1;
    std::map<int, int> m_done;
    XPropAuto<CChartStyleProp> m_chartStyle;
};

} // namespace kvx
