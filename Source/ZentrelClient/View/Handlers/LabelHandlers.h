#pragma once
// The chart window's label commands on the selected lines (BaseLabelHandler.h):
//   CAddLabelHandler     Insert Label: every connector of kind 1 or 4, auxiliary line and line
//                        drawing of the selection gets a label (one that has one keeps it and
//                        its text), one step "Add Labels"; then exactly the lines' labels are
//                        selected, ready for typing
//   CDeleteLabelHandler  Delete Label: the labels of the selected lines deleted (a connector's
//                        of any kind), one step "Delete Connector Labels"
//   CEditLabelHandler    Edit Label: the label of the first selected line opened for typing in
//                        place through the select tool

#include "ZentrelClient/View/Handlers/BaseLabelHandler.h"

#include <vector>

namespace kvx {

class XObj;

namespace nmHandler {

class CAddLabelHandler final : public CBaseLabelHandler
{
public:
    class CPredInsertLabel final : public IFuncAction
    {
    public:
        explicit CPredInsertLabel(CZentrelView *view)
            : m_view(view)
        {}
        bool OnFreeObject(CZTFreeObj *object) override;
        bool OnConnectorSegment(CZTConnectorSegment *segment) override;
        bool OnAuxLine(CZTAuxLine *line) override;
        QString GetUndoText() override;
        /// Selects the labels of the lines, connectors first, then auxiliary lines, then
        /// drawings; labels the chart does not show are passed over. The step is offered to
        /// the first text typed into each label it made, so that one undo takes both back.
        void Finish() override;

    private:
        /// Notes `label` as made by this step when the line had none before.
        void NoteMade(bool hadLabel, CDrawing *label);

        CZentrelView *m_view;
        std::vector<XObj *> m_auxLines;
        std::vector<XObj *> m_drawings;
        std::vector<CDrawing *> m_connectorLabels;
        /// The labels this step made (the lines that had one keep it).
        std::vector<XObj *> m_made;
    };

    std::shared_ptr<IFuncUpdate> CreateUpdateFunc(CZentrelViewBase *view) override;
    std::shared_ptr<IFuncAction> CreateActionFunc(CZentrelViewBase *view) override;
};

class CDeleteLabelHandler final : public CBaseLabelHandler
{
public:
    class CPredDeleteLabel final : public IFuncAction
    {
    public:
        explicit CPredDeleteLabel(CZentrelView *view)
            : m_view(view)
        {}
        bool OnFreeObject(CZTFreeObj *object) override;
        bool OnConnectorSegment(CZTConnectorSegment *segment) override;
        bool OnAuxLine(CZTAuxLine *line) override;
        QString GetUndoText() override;
        void Finish() override {}

    private:
        CZentrelView *m_view;
    };

    std::shared_ptr<IFuncUpdate> CreateUpdateFunc(CZentrelViewBase *view) override;
    std::shared_ptr<IFuncAction> CreateActionFunc(CZentrelViewBase *view) override;
};

class CEditLabelHandler final : public CBaseLabelHandler
{
public:
    class CPredEditLabel final : public IFuncAction
    {
    public:
        explicit CPredEditLabel(CZentrelView *view)
            : m_view(view)
        {}
        /// Each visit ends the walk: the first line's label, when it has one, is opened.
        bool OnFreeObject(CZTFreeObj *object) override;
        bool OnConnectorSegment(CZTConnectorSegment *segment) override;
        bool OnAuxLine(CZTAuxLine *line) override;
        QString GetUndoText() override;
        void Finish() override {}
        /// Makes `label` the active element and has the select tool open it; true.
        bool StartEdit(CZTFreeObj *label);

    private:
        CZentrelView *m_view;
    };

    std::shared_ptr<IFuncUpdate> CreateUpdateFunc(CZentrelViewBase *view) override;
    std::shared_ptr<IFuncAction> CreateActionFunc(CZentrelViewBase *view) override;
};

} // namespace nmHandler
} // namespace kvx
