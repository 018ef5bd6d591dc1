#pragma once
// CApplyTemplateDlg: "Apply Template Properties", what of a template file the chart takes: its
// look and feel (the box design and the branch formats) or its contents (the options below),
// the part of the chart its look and feel goes to (the entire chart, the active sub-chart, or
// the sub-charts selected in the Sub-charts panel, offered only while some are), and the
// options, each a check box that starts on. The contents always go to the whole chart: with
// "Contents" chosen the sub-chart parts are greyed and the entire chart is checked.

#include "Panovex/Dialogs/ZTDialog.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace kvx {

class CApplyTemplateDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 75510;
    /// The controls' ids (their object names).
    static constexpr int kLookAndFeel = 75511;
    static constexpr int kContents = 75512;
    static constexpr int kEntireChart = 75513;
    static constexpr int kActiveSubChart = 75514;
    static constexpr int kSelectedSubChart = 75515;
    /// The check options, in the dialog's order; the id of option `o` is kFirstOption + o.
    enum EOption : int {
        eConstants,
        eGroups,
        eProfiles,
        eReports,
        eDirectories,
        eConditionalFormats,
        eChartRules,
        eSearch,
        eBoxLayout,
        eMasterPage,
        eDesign,
        eBranch,
        eOptionCount
    };
    static constexpr int kFirstOption = 75520;

    explicit CApplyTemplateDlg(QWidget *parent = nullptr);
    ~CApplyTemplateDlg() override;

    /// Whether "Look and Feel" is chosen (else "Contents").
    bool LookAndFeel() const;
    /// The part of the chart chosen: kEntireChart, kActiveSubChart or kSelectedSubChart.
    int Scope() const;
    /// Offers "Selected sub-chart" (while sub-charts are selected in the Sub-charts panel).
    void OfferSelectedSubCharts(bool offer);
    bool Option(EOption option) const;
    /// The option's check box.
    QCheckBox *OptionBox(EOption option) const { return m_options[option]; }

private:
    /// The parts offered for what is chosen: the sub-charts for the look only.
    void updateScopes();

    QButtonGroup *m_what = nullptr;
    QButtonGroup *m_scopes = nullptr;
    bool m_selectedOffered = false;
    QCheckBox *m_options[eOptionCount] = {};
};

} // namespace kvx
