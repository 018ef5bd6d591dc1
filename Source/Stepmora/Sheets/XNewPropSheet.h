#pragma once
// CXNewPropSheet: the modal format sheet every format command ends on. It holds an edit copy
// of the selection's properties (a CStdPropList) and builds one page per property kind it
// holds, in a fixed order (box colour and lines, font, shadow, box sizing, alignment, picture); beside the pages a live
// sample paints the active page's values. OK and Apply collect what the pages changed into a
// new list and hand it, with the scope (0: the selection), to the edit copy's event sink,
// which writes it into the model as one step; Cancel hands nothing. The sheet itself writes
// nothing into the model. In a chart that gives every box one size the sizing page is greyed.
// A box sheet leaves out the line kinds and the line and text
// shadows; a line sheet the box, picture, text and position layout kinds and the box, text
// and picture shadows. The last page left with OK is remembered for the next sheet opened
// without a page (one memory per process). Box and line sheets carry the scope panel
// (CPropBottomPanel) under the pages: the scope the changes go to (the selection, the active
// sub-chart, the entire chart) and "Default for new objects" (lines), which hands the changes
// to the sink a second time, to be kept as the defaults.

#include "Panovex/Dialogs/HelpPropertySheet.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Stepmora/Sheets/PropSheetBehavior.h"

#include <QtCore/QPointer>

#include <memory>
#include <vector>

namespace kvx {

class CPropBottomPanel;
class CPropLeftPanel;
class CStdPropList;
class CXBasePropPage;
class IXImgPropHelper;

class CXNewPropSheet : public CExtHelpPropertySheet
{
public:
    static constexpr unsigned int kApplyId = 1251;
    /// The scopes handed to the event sink with the changes.
    enum EApplyMode : int { amSelection = 0, amActiveSubChart = 1, amEntireChart = 3,
                            amEntireBox = 5, amShownSubChart = 6, amEverySubChart = 8 };
    /// The flags added to the hand-over when "Default for new objects" is ticked.
    enum EDefaultsMode : int { dmLineDefaults = 0x90, dmBoxDefaults = 0xA0, dmOtherDefaults = 0xC0 };

    /// The sheet over `list` (not owned) with `caption`, opening at page index `startPage`.
    CXNewPropSheet(const QString &caption, CStdPropList *list, QWidget *parent,
                   unsigned startPage = 0);
    ~CXNewPropSheet() override;

    /// Builds one page per property kind of the edit copy and chooses the start page: the
    /// first page of type `pageType`, or without one (0) the last page left with OK.
    void BuildPages(unsigned pageType);
    /// Collects the pages' changes and hands them to the edit copy's sink; false when there
    /// was nothing to hand over or the sink took nothing.
    bool Apply();
    /// The Apply button: applies, and disables the button.
    void ApplyNow();

    void SetBoxSheet(bool on) { m_boxSheet = on; }
    void SetLineSheet(bool on) { m_lineSheet = on; }
    bool IsLineSheet() const { return m_lineSheet; }
    void SetScope(int scope) { m_scope = scope; }
    int GetScope() const { return m_scope; }
    void SetBehavior(CPropSheetBehavior *behavior) { m_behavior = behavior; }
    bool IsElementHidden(long id) const;
    /// What the edit copy's sink tells the picture page of the picture's source; none.
    IXImgPropHelper *ImageHelper() const;
    /// The chart gives every box one size: the sizing pages are greyed.
    void SetSizingBanned(bool banned) { m_sizingBanned = banned; }
    /// The texts are box fields: the alignment page offers a limit of lines.
    void SetLineLimitAllowed(bool allowed) { m_lineLimit = allowed; }
    bool IsLineLimitAllowed() const { return m_lineLimit; }
    /// A shadow page applied changes while the sheet was open.
    void SetTextApplied() { m_textApplied = true; }
    bool IsTextApplied() const { return m_textApplied; }

    // ---- the scope panel ----
    /// Box and line sheets carry the scope panel unless it was taken away.
    bool HasBottomPanel() const { return m_scopePanel && (m_boxSheet || m_lineSheet); }
    void SetScopePanel(bool on) { m_scopePanel = on; }
    /// The chart sheet hides the Selection scope; the box and line sheets do not.
    virtual bool HidesSelectionScope() const { return false; }
    /// The scope radios stand for the shown sub-chart and every sub-chart itself (the chart
    /// sheet) rather than for their boxes.
    void SetChartScopes(bool on) { m_chartScopes = on; }
    /// The scope OK and Apply hand over: the one a page forces, else the chosen one.
    int AppliedScope() const { return m_forcedScope >= 0 ? m_forcedScope : m_scope; }
    /// Adds `page` after the pages built from the list (a page of the sheet's own, as the
    /// legend page); with `activate` the sheet opens at it.
    void AddOwnPage(std::unique_ptr<CXBasePropPage> page, bool activate);
    /// The sheet formats a label helper's cells (no sheet of this program does yet).
    bool IsLabelHelper() const { return false; }
    int GetSubBoxScope() const { return m_subBoxScope; }
    void SetDefaultForNew(bool on) { m_defaultForNew = on; }
    bool IsDefaultForNew() const { return m_defaultForNew; }
    /// A page forces a scope while it is active (-1: none); the radios follow.
    void SetForcedScope(int scope);
    /// A scope radio or sub-box radio of the panel was clicked.
    void OnPanelCommand(unsigned id);
    /// The panel's radios follow the scope (checked, enabled).
    void SyncScopeRadios();
    CPropBottomPanel *BottomPanel() const;
    void MarkAllDirty();

    /// The box look the sample draws (the box page publishes its values here).
    CBoxStyle &SampleBoxStyle() { return m_sampleBox; }
    /// The line look the sample draws (the line page publishes its values here).
    CLineStyle &SampleLineStyle() { return m_sampleLine; }
    void EnableApply(bool enable);
    void UpdateSample();
    /// The format page shown now; none.
    CXBasePropPage *ActiveFormatPage() const;
    int FormatPageCount() const { return int(m_pages.size()); }
    /// The format page at `index` in the sheet's order; none.
    CXBasePropPage *FormatPage(int index) const;

    /// Sets the property kind of the page to open at when no page is asked for; -1: none.
    static void SetLastActivePage(int kind);

    void GetButtons(std::vector<ButtonInfo> &buttons) override;
    QWidget *CreateLeftPanel() override;
    QWidget *CreateBottomPanel() override;
    void accept() override;

protected:
    void OnInitDialog() override;

    void AddFormatPage(std::unique_ptr<CXBasePropPage> page);
    /// Opens at the first page of type `pageType`, or without one (0) at the first page of
    /// property kind `lastKind` (-1: the first page).
    void ChooseStartPage(unsigned pageType, int lastKind);
    CStdPropList *List() const { return m_list; }

private:
    CStdPropList *m_list;
    std::vector<std::unique_ptr<CXBasePropPage>> m_pages;
    CPropSheetBehavior m_ownBehavior;
    CPropSheetBehavior *m_behavior = &m_ownBehavior;
    CBoxStyle m_sampleBox{CBoxStyle::AllMembers};
    CLineStyle m_sampleLine{CLineStyle::AllMembers};
    QPointer<CPropLeftPanel> m_panel;
    QPointer<QWidget> m_bottomPanel;
    int m_scope = amSelection;
    int m_subBoxScope = 4;
    int m_forcedScope = -1;
    bool m_scopePanel = true;
    bool m_chartScopes = false;
    bool m_defaultForNew = false;
    bool m_boxSheet = false;
    bool m_lineSheet = false;
    bool m_textApplied = false;
    bool m_sizingBanned = false;
    bool m_lineLimit = false;
};

} // namespace kvx
