#pragma once

// CApplyTemplateFile: a chart template file applied to the charts of a project. The template
// is read once (LoadTemplate); each copy then takes one part of it into a chart of the
// project as one undoable step of that project, so that the user takes the whole copy back
// with one undo. The part this class copies is the look of the template's levels: for each
// level design of the template's first chart, the looks of the box as a whole, sorted into
// box designs (box format and shadow), branch formats (branch layout, spacing, lines, line
// labels) and box layouts (the box's layout and its layout style); what the three switches
// enable is taken, and every box of the chart then takes the looks of its level's design, as
// a new box does. The template's constants come into the project (CopyConstants, one undoable
// step): each by its name with its kind and value, one the project has of that name kept unless
// duplicates are overwritten. With the subtitles enabled, ApplyToChart also gives the chart's
// titles the text styles and texts of the template chart's titles of the same places
// (ApplyTemplateTitles.cpp), in the same step. The template's profiles, directories and search
// definition (ApplyTemplateLists.cpp) and its reports (ApplyTemplateReports.cpp) come into the
// project the same way, each copy one undoable step: an element of a name the project has is
// kept unless duplicates are overwritten, and every field an element shows is the project's
// field the template's was paired with (SetFieldAssigner); a row, column or report item whose
// field found no partner is left out. The template's groups come the same way
// (ApplyTemplateGroups.cpp), and with them the chart's conditional formats and chart rules
// (ApplyTemplateRules.cpp). The master page is not copied.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <map>
#include <vector>

class IXFieldAssigner;

namespace kvx {

class CClamping;
class CDesignList;
class CClampingItem;
class CPosition;
class CRepGroupItem;
class CReport;
class XChart;
class XChartApp;
class XChExpGroup;
class XChIndex;
class XChProfile;
class XChProject;
class XChSubChart;
class XProject;

class CApplyTemplateFile
{
public:
    /// The template types GetTemplateType answers; none when nothing is loaded.
    enum ETemplateKind : int { eNoTemplate = -1, eChartTemplate = 0, eBoxTemplate = 1,
                               eBranchTemplate = 2, eViewTemplate = 3 };
    /// The parts ApplyToChart copies, as its switches enable them.
    enum ELookPart : unsigned { eBoxDesigns = 0x1, eBranchFormats = 0x2, eBoxLayouts = 0x4 };

    /// An applier of template files to the charts of `project` (held).
    explicit CApplyTemplateFile(XProject *project);
    ~CApplyTemplateFile();
    CApplyTemplateFile(const CApplyTemplateFile &) = delete;
    CApplyTemplateFile &operator=(const CApplyTemplateFile &) = delete;

    /// Reads the template file `path` (a ".ztxt" of any template type) through the engine's
    /// template reader; false, and nothing loaded, when it is missing, damaged or no template.
    /// `messages` is the caller's: the engine tells nobody.
    bool LoadTemplate(const QString &path, bool messages);
    /// The loaded template's type (ETemplateKind); eNoTemplate when none is loaded.
    int GetTemplateType() const;

    /// The loaded template's project (null when none is loaded): the source of the field
    /// pairs the looks are copied through.
    XProject *TemplateProject() const { return m_template.Get(); }
    /// The looks' references to the template's fields and box layouts go through `assigner`
    /// (not owned; null, the default: the looks are taken as the template holds them): each
    /// layout is copied into the project with its fields mapped, a field without a partner
    /// left out.
    void SetFieldAssigner(IXFieldAssigner *assigner) { m_assigner = assigner; }

    /// The kinds of element both the loaded template and the project have one of the same
    /// name (the built-in ones left out), as bits; 0 when none or nothing is loaded
    /// (ApplyTemplateDuplicates.cpp).
    enum EDuplicate : int { eDuplicateConstants = 1, eDuplicateGroups = 2, eDuplicateProfiles = 4,
                            eDuplicateReports = 8, eDuplicateDirectories = 16 };
    int GetDuplicates() const;
    void EnableOverwriteDups(bool on) { m_overwrite = on; }
    void EnableCopySubTitles(bool on) { m_subTitles = on; }
    void EnableCopyBoxLayout(bool on) { setPart(eBoxLayouts, on); }
    void EnableCopyBoxDesign(bool on) { setPart(eBoxDesigns, on); }
    void EnableCopyBranchFmt(bool on) { setPart(eBranchFormats, on); }
    unsigned EnabledParts() const { return m_parts; }

    /// Prepares copying into `chart`: 0 when a template is loaded and the chart belongs to
    /// the project, else -2.
    long PrepareCopying(XChart *chart);
    /// The chart's own properties: the template's chart holds none of its own that a chart
    /// takes here; true when the copy is prepared.
    bool CopyChartProperties(XChart *chart);
    /// Copies the level looks the switches enable, and the titles when the subtitles are
    /// enabled, into `chart`, one undoable step of the project; false when nothing is loaded,
    /// the chart is not the project's or nothing is enabled.
    bool ApplyToChart(XChart *chart);
    /// How many titles the last ApplyToChart changed.
    int LastCopiedTitles() const { return m_copiedTitles; }
    /// The template's design style: every level look (all three parts) into `chart`, one
    /// undoable step; the switches are left as they were.
    bool ApplyDesignStyleToChart(XChart *chart);
    /// The level looks the switches enable of box designs and branch formats given to every
    /// box the sub-charts show, each box its own level's look (ApplyTemplateSubCharts.cpp),
    /// one undoable step; the chart's level designs and the boxes of other sub-charts keep
    /// theirs. False when no template chart is loaded, neither part is enabled or a sub-chart
    /// is not the project's; an empty list changes nothing and answers true.
    bool ApplyLooksToSubCharts(const std::vector<XChSubChart *> &subCharts);
    /// The same looks given to `boxes` alone (a box of a multi-record box or co-manager
    /// arrangement as the sub-chart walk takes it), one undoable step; false as above or when
    /// a box is not the project's; an empty list changes nothing and answers true.
    bool ApplyLooksToBoxes(const std::vector<CPosition *> &boxes);

    /// The template's constants into the project (ApplyTemplateConstants.cpp): one undoable
    /// step; a constant of a name the project has is left as it is unless duplicates are
    /// overwritten. False when nothing is loaded.
    bool CopyConstants();
    /// How many constants the last CopyConstants wrote.
    int LastCopiedConstants() const { return m_copiedConstants; }

    /// The template's profiles into the project, one undoable step: those composites name
    /// first, then the composites, whose members are the project's profiles of the same names;
    /// each with the rules it switches on, through the rules CopyCriterias matched (a rule the
    /// chart lacks made on a new group).
    /// False when nothing is loaded.
    bool CopyProfiles();
    int LastCopiedProfiles() const { return m_copiedProfiles; }
    /// The template's report definitions into the project, one undoable step (a predefined
    /// report passes only whether it is hidden). False when nothing is loaded.
    bool CopyReports();
    int LastCopiedReports() const { return m_copiedReports; }
    /// The template's directories into the project, one undoable step. False when nothing is
    /// loaded.
    bool CopyIndexes();
    int LastCopiedIndexes() const { return m_copiedIndexes; }
    /// The template's search definition (the columns of the Search panel's directory) into the
    /// project, one undoable step, unless the project defines a search of its own and
    /// duplicates are not overwritten. False when nothing is loaded.
    bool CopySearch();
    bool LastCopiedSearch() const { return m_copiedSearch; }

    /// The marker TargetFieldOf answers for an id that names no field of the template.
    static constexpr long kNoTemplateField = -3;
    /// The project's field paired with the template's field `templateField`: -1 when the
    /// template's field has no partner (always without a field assigner), kNoTemplateField
    /// when the id names no field of the template.
    long TargetFieldOf(long templateField) const;

    /// The criteria-based parts of the template for `chart`: with `groups`, the template's
    /// groups (not "All Boxes") into the project, one undoable step, their expressions on the
    /// paired fields (ApplyTemplateGroups.cpp); a group of a name the project has is kept unless
    /// duplicates are overwritten, one whose expression uses a field without a partner (every
    /// one without a field assigner) is left out. With `condFormats` and `chartRules`, the
    /// template chart's conditional formats and chart rules into `chart` in the same step
    /// (ApplyTemplateRules.cpp): matched by name, a rule the chart lacks made on a new
    /// criteria, one it has overwritten only when duplicates are; each with its name, flags,
    /// condition on the paired fields and look; one whose condition uses a field without a
    /// partner left out; the copied rules last in their set in the template's order.
    /// With `profiles` the chart's rules are matched as well, for the profiles' own
    /// conditional formats CopyProfiles then takes. False when nothing is loaded.
    bool CopyCriterias(XChart *chart, bool groups, bool condFormats, bool chartRules,
                       bool profiles);
    int LastCopiedGroups() const { return m_copiedGroups; }
    int LastCopiedCondFormats() const { return m_copiedCondFormats; }
    int LastCopiedChartRules() const { return m_copiedChartRules; }
    /// The rule set of `chart`'s conditional formats, or with `chartRules` of its hierarchy's
    /// chart rules; null for none.
    static CClamping *RuleSetOf(XChart *chart, bool chartRules);
    /// The list of the box as a whole of the design of `level` of `chart` (-1: the
    /// all-levels design); null for none.
    static CDesignList *WholeBoxListOf(XChart *chart, int level);

    /// Removes from the project what an earlier template left (ApplyTemplateClear.cpp): its
    /// report definitions but the predefined ones, its constants but "TODAY", its profiles,
    /// its directories, the stored search's columns and every criteria but "All Boxes"
    /// (id 0), each by a delete command, all in the step the caller has open. Each active
    /// rule of a smart field first gets a copy of its criteria, with its name, state and look,
    /// which stays. Nothing of the template is read.
    void ClearPreviousTemplate();

    // Parts of a template not copied into a chart here (the engine's charts hold no master
    // page): false, nothing changed.
    bool CopyMasterPage(XChart *) { return false; }

    /// How many looks the last copy changed (a look the chart already showed is no change).
    int LastCopiedLooks() const { return m_copied; }

private:
    /// Gives every active rule of a smart field a new criteria copied from its own, the rule
    /// of that criteria its name, state and look (one copy per criteria); appends the new
    /// criteria's ids to `created`.
    void RecreateSmartCriterias(std::vector<int> &created);
    void setPart(unsigned part, bool on) { m_parts = on ? (m_parts | part) : (m_parts & ~part); }
    bool copyLevelLooks(XChart *chart, unsigned parts);
    /// Each of `boxes` takes its level's looks of `parts`, one undoable step.
    bool giveLevelLooks(const std::vector<XPtr<CPosition>> &boxes, unsigned parts);
    /// The template chart's titles into `chart`'s; answers how many changed.
    int copySubTitles(XChart *chart);
    void copyProfile(XChProfile *from, XChProfile *into);
    void copyIndex(XChIndex *from, XChIndex *into);
    void copyReport(CReport *from, CReport *into);
    void copyReportSummaries(CRepGroupItem *from, CRepGroupItem *into);
    /// Whether every field `group`'s expression uses has a partner.
    bool groupFieldsPaired(XChExpGroup *group) const;
    /// The template chart's conditional formats matched with `chart`'s by name (ids of the
    /// template's criteria to the chart's, 0 while the chart lacks it).
    void prepareRuleMap(XChart *chart);
    /// A group the copy of the groups made for the template's criteria `templateId`.
    void noteGroupMade(long templateId, long madeId);
    void copyGroups(XChProject *target, XChProject *source);
    bool copyRules(XChart *chart, bool condFormats, bool chartRules);
    void copyRule(CClampingItem *from, CClampingItem *into, long targetId);
    /// The rules `from` switches on (its caption and value conditions) into `into`'s.
    void copyProfileRules(XChProfile *from, XChProfile *into);

    struct SRuleMatch
    {
        bool isNew = false; ///< the project lacked it: it is copied without overwriting
        long target = 0;    ///< the project's criteria; 0 while none
    };

    XPtr<XProject> m_project;
    XPtr<XProject> m_template;
    XPtr<XChart> m_templateChart;
    IXFieldAssigner *m_assigner = nullptr;
    int m_templateType = eNoTemplate;
    unsigned m_parts = 0;
    bool m_overwrite = false;
    bool m_subTitles = false;
    int m_copied = 0;
    int m_copiedConstants = 0;
    int m_copiedTitles = 0;
    int m_copiedProfiles = 0;
    int m_copiedIndexes = 0;
    int m_copiedReports = 0;
    bool m_copiedSearch = false;
    int m_copiedGroups = 0;
    int m_copiedCondFormats = 0;
    int m_copiedChartRules = 0;
    std::map<long, SRuleMatch> m_ruleMap;
};

} // namespace kvx
