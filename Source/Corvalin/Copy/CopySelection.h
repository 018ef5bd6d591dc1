#pragma once

// CCopySelection: a selection in a chart (boxes, drawings, auxiliary lines, legend items and
// the project objects they need) copied into a new project holding one chart with those
// objects: the clipboard form of copying in a chart and the raw material of a design template.
//
// Objects keep their class ids and ids, as in every copy storage, but the copy walk reshapes
// the content: boxes are marked one by one (never their subtrees), so each selected box is
// made under the copy of its nearest copied ancestor (a selected box, a group or sub-chart top
// box added as a parent, or the root box of the destination's root sub-chart); sub-charts
// other than the extra ones collapse into the destination's root sub-chart; drawings are
// placed by the selection, also those bound to a box that is not copied; and an auxiliary
// line comes along only when both its end boxes do.

#include "Corvalin/Copy/CopyStorage.h"

#include <map>
#include <set>
#include <vector>

namespace kvx {

class CHierarchy;
class CPosition;
class XChSubChart;
class XSelection;

class CCopySelection : public CCopyStorage
{
public:
    /// Copies from `sourceProject` what `selection` holds; `extraRoot` (a sub-chart, an
    /// iterator of sub-charts, or null) and the sub-charts below each, the selection's own
    /// branch left out, are copied as sub-charts of their own.
    CCopySelection(XObj *sourceProject, XSelection *selection, XObj *extraRoot);
    ~CCopySelection() override;

    void Add(XObj *object) override;
    int Finish(XPtr<XProject> *out) override;

    bool BeginObject(int classId, int id, bool nested) override;
    void WriteField(int tag, const void *data, int count) override;
    void EndObject(int classId, int id, bool nested) override;

private:
    void resolveSelection();
    void addBox(CPosition *box);
    void addDrawing(CDataUnknown *drawing);
    /// The first line label bound to `object` (a line drawing or an auxiliary line) comes too.
    void addLabelOf(CDataUnknown *object);
    void collectExtraSubCharts(CDataUnknown *subChart);
    void addDeferred();
    void addProjectPart(int classId);
    void addSubChartContent(CDataUnknown *subChart);
    bool refuseWhileMarking(int classId) const;
    void enterRootSubChart(CDataUnknown *source);
    void enterRootBox(CDataUnknown *source, int id);
    void makePlaceholder(CPosition *root);
    void writeDrawingField(int tag, const void *data, int count);
    bool outsideAccepted(CDataUnknown *object);

    // Placing the boxes in the copy walk (CopySelectionBoxes.cpp).
    /// The copy walk's cursor as a box of this engine; null while it stands at anything else.
    CPosition *cursorAsBox() const;
    bool beginBox(CPosition &source, int id, bool nested);
    bool beginGroupBox(CPosition &source, int id, bool nested);
    void placeCoManager(CPosition &source, CPosition &cursorBox);
    void placeRecordBox(CPosition &source, CPosition &cursorBox);
    /// From a group box at the cursor to the box that holds it; answers whether the group was
    /// one the copy opened for the boxes that follow (it is closed now).
    bool stepUpFromGroup();
    CPosition *newGroupBelow(CPosition &box, bool intermediate);
    /// `group` (when there is one) takes the branch style of the source's parent and becomes
    /// the cursor for the boxes that follow.
    void takeAsCursor(CPosition *group, CPosition &source);
    void endBox(CPosition *source, int id, bool nested);
    /// Groups below `box` that hold nothing, or one box each, go.
    void tidyGroups(CPosition &box);
    static CHierarchy *destinationHierarchyOf(CPosition &box);

    XSelection *m_selection;
    std::vector<XPtr<CDataUnknown>> m_extraRoots;
    bool m_resolved = false;
    bool m_noRecordBox = true;
    bool m_skipFields = false;
    bool m_placeholderMade = false;
    CDataUnknown *m_selectionSubChart = nullptr;
    CDataUnknown *m_destinationRootSubChart = nullptr;
    CDataUnknown *m_drawing = nullptr; ///< the source drawing being copied
    std::vector<XPtr<CDataUnknown>> m_deferredLines;
    std::map<CDataUnknown *, XPtr<CDataUnknown>> m_boundDrawings; ///< drawing -> its box
    std::set<CDataUnknown *> m_extraSubCharts;
    /// The source boxes begun in the copy walk and not ended yet (they live in the source).
    std::vector<CPosition *> m_boxesBegun;
    /// Selected clone boxes, and the copy of their partner (while the clone is walked: where
    /// the cursor returns at its end).
    std::map<CDataUnknown *, XPtr<CDataUnknown>> m_cloneMap;
    /// Copies of group boxes whose end returns the cursor to a group the copy did not make.
    std::map<CDataUnknown *, XPtr<CDataUnknown>> m_redirected;
    /// Groups the copy opened for the boxes that follow, until their branch ends.
    std::set<CDataUnknown *> m_intermediate;
};

/// The selected objects of `selection` copied into a new project put into `out` (the engine's
/// copy of a selection): -2 without `out`, 1 without a selected object, else the copy's
/// status. `extraRoot` as for CCopySelection.
int CopySelectionIntoNewProject(XSelection *selection, XObj *extraRoot, XPtr<XProject> *out);

} // namespace kvx
