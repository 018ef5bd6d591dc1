#pragma once
// CChartTemplateApply: a chart template applied to the charts of a project as it opens or is
// made, by a part mask (the command line's "-t" mask, the options' 0xFFF or 0), over the
// engine's template applier (CApplyTemplateFile). Each chart that takes the template takes it
// as undoable steps of its project. Unless the mask says the matching is not shown, the user
// is asked through the prompter before the template's parts are matched to the chart's
// fields; a refusal leaves that chart (and the charts after it) as they were. The template's
// fields are then paired with the chart's by the field assigner (roles and names), and the
// looks' box layouts, the profiles, directories, search and reports take the chart's fields
// through those pairs; a template of whose fields none finds a partner is not applied to that
// chart (the assigner says why). With the matching not shown the fields are paired without a
// word, and when none pairs the parts are taken without their fields. A template that is
// missing, damaged or of another type than a chart template is skipped without a word.
//
// The start template of a new blank chart takes the template's design style into the chart
// and leaves the chart model's modified flag as it was, so that a fresh chart is not changed.

#include <QtCore/QString>

#include <cstdint>

class QWidget;

namespace kvx {

class CApplyTemplateFile;
class CZTModel;
class XChart;
class XProject;

class CChartTemplateApply
{
public:
    /// The bits of a part mask.
    enum EPart : std::uint32_t {
        kBoxDesigns = 0x1,
        kBranchFormats = 0x2,
        kBoxLayouts = 0x4,
        kIndexes = 0x8,
        kReports = 0x10,
        kExpressionGroups = 0x20,
        kProfiles = 0x40,
        kConditionalFormats = 0x80,
        kSubtitlesAndMasterPage = 0x100,
        kChartRules = 0x200,
        kConstants = 0x400,
        kSearchSettings = 0x800,
        kOverwriteDuplicates = 0x1000,
        kNoFieldMatching = 0x2000,
    };
    /// The mask the options give an opened chart with a named template.
    static constexpr std::uint32_t kOptionsParts = 0xFFF;

    /// Questions go over `parent` (may be null).
    explicit CChartTemplateApply(QWidget *parent);
    /// The document model of the project the template goes into: each chart then takes the
    /// template, the fields its field mapping makes included, as one undo step of the model
    /// (null: the engine's own steps alone).
    void SetModel(CZTModel *model) { m_pModel = model; }
    /// The template file the field matching's question names (ApplyTemplateToProject sets it).
    void SetTemplateName(const QString &path);

    /// The template loaded from `path` applied to every chart of every scenario of
    /// `project`; true when at least one chart took it.
    bool ApplyTemplateToProject(XProject *project, const QString &path, std::uint32_t parts);
    /// `applier`'s loaded template applied to `chart` by `parts`; false for no chart and when
    /// the field matching is refused.
    bool ApplyTemplateToChart(XChart *chart, CApplyTemplateFile &applier, std::uint32_t parts);
    /// The template `path` (none when empty or missing) applied to the first chart of `model`'s
    /// project as its design style; the model's modified flag kept. False when nothing was
    /// applied.
    bool ApplyStartTemplate(CZTModel &model, const QString &path);

    /// The parts of a template whose fields are matched to the chart's, for `parts`.
    static std::uint32_t FieldMatchingMask(std::uint32_t parts);
    /// How many times the field matching asked the user.
    int FieldMatchingQuestions() const { return m_nQuestions; }

private:
    bool MatchFields(XChart *chart, std::uint32_t matchingMask);
    /// The parts of `parts` copied into `chart`.
    bool applyParts(XChart *chart, CApplyTemplateFile &applier, std::uint32_t parts);

    QWidget *m_pParent;
    CZTModel *m_pModel = nullptr;
    QString m_strTemplate;
    int m_nQuestions = 0;
};

} // namespace kvx
