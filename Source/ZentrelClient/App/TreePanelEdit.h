#pragma once
// CTreePanelEdit: the application's answer to the tree panel (ITreePanelEdit). Each edit runs
// on the chart model of the document its positions belong to (which need not be the active
// one), as one undoable step "Edit Tree"; positions of no open document, deleted ones and a
// list that mixes charts make no step and answer false. Copy puts the positions on the
// clipboard as a chart (no step), Cut does so and deletes them in one step, Paste pastes the
// clipboard's chart below a position as the chart view's paste does. A cell text that a money
// or amount field cannot read is refused: the value stays as it was. The tree's settings
// changed in the directory design dialog are one step "Modify Tree panel".

#include "Panovex/Panels/ITreePanelEdit.h"

namespace kvx {

class CZTModel;
class XChFieldVal;
class XVariant;
class IChartModelFinder;

class CTreePanelEdit final : public ITreePanelEdit
{
public:
    explicit CTreePanelEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool DeletePositions(const std::vector<XChPosition *> &positions) override;
    bool SetTreeCellValue(XObj *fieldValue, const QString &text) override;
    bool CanPromotePositions(const std::vector<XChPosition *> &positions) override;
    bool CanDemotePositions(const std::vector<XChPosition *> &positions) override;
    bool MovePositions(XChPosition *target, const std::vector<XChPosition *> &positions) override;
    bool CopyPositions(XChPosition *target, const std::vector<XChPosition *> &positions,
                       CZTView *view) override;
    bool MovePositionUp(const std::vector<XChPosition *> &positionAndSibling) override;
    bool MovePositionDown(const std::vector<XChPosition *> &positionAndSibling) override;
    XChPosition *AddPosition(XChPosition *manager) override;
    bool CanAcceptChartSelection(const QMimeData *data) override;
    bool OffersEntries(const QMimeData *data) override;
    bool DropEntries(const QMimeData *data, XChPosition *target, CZTView *view,
                     bool copy) override;
    bool ModifyTreeSettings(XProject *project, QWidget *parent) override;
    bool CopyPositionsToClipboard(const std::vector<XChPosition *> &positions,
                                  CZTView *view) override;
    bool CutPositions(const std::vector<XChPosition *> &positions, CZTView *view) override;
    bool PasteIntoChart(XChPosition *target, CZTView *view) override;

    /// The value a cell's `text` stores in `value`'s field: a money or amount field reads its
    /// number in its definition's format ("%" the sign of a percentage field; an empty text
    /// clears it), any other the text; false for a text it cannot read and for a sum beyond
    /// the currency range.
    static bool ReadCellText(XChFieldVal *value, const QString &text, XVariant &stored);
    /// Whether `position` is the root of a chart of `model` that is shown in branch mode.
    static bool IsBranchModeRoot(CZTModel &model, XChPosition *position);

private:
    /// The model of the one project of `objects`; null for none, for several projects and
    /// for a project without an open document.
    CZTModel *ModelOf(const std::vector<XObj *> &objects);
    /// The positions put on the clipboard as a chart, marked as cut (`cut`) or copied.
    bool ToClipboard(const std::vector<XChPosition *> &positions, CZTView *view, bool cut);
    /// The position moved before (`before`) or after its sibling, the list's second.
    bool MoveBeside(const std::vector<XChPosition *> &positionAndSibling, bool before);

    IChartModelFinder &m_models;
};

} // namespace kvx
