#pragma once
// CBaseLabelHandler: the skeleton of the chart window's three label commands (Insert, Delete
// and Edit Label). Each walks the lines of the selection — connector segments, auxiliary lines,
// and floating objects (line drawings and line labels) — with a small visitor: the update
// visitor decides whether the command is enabled, the action visitor changes the chart inside
// one undo step named by its text, and finishes after the step (the new labels selected).
// Visitors live for one call; the handlers keep nothing between calls.
//
//   CPredEnable        enabled once a visited line has no label (Insert)
//   CPredDeleteEnable  enabled once a visited line has a label (Delete)
//   CPredEditEnable    enabled when a visited line has a label and no line is visited after
//                      the first labelled one (Edit)
//
// Only connectors of kind 1 and 4 and floating objects that are line drawings enable a
// command; every auxiliary line does.

#include "Sharvel/View/Handler.h"

#include <QtCore/QString>

#include <memory>

namespace kvx {

class CDrawing;
class CZentrelView;
class CZTAuxLine;
class CZTConnectorSegment;
class CZTFreeObj;

namespace nmHandler {

class CBaseLabelHandler : public IHandler
{
public:
    /// A walk over the selection's lines; each visit answers true to end the walk.
    class IFunc
    {
    public:
        virtual ~IFunc() = default;
        virtual bool OnFreeObject(CZTFreeObj *object) = 0;
        virtual bool OnConnectorSegment(CZTConnectorSegment *segment) = 0;
        virtual bool OnAuxLine(CZTAuxLine *line) = 0;
    };
    class IFuncUpdate : public IFunc
    {
    public:
        virtual void UpdateUI(nmZTUI::Commands::CCmdUIState &state) = 0;
    };
    class IFuncAction : public IFunc
    {
    public:
        virtual QString GetUndoText() = 0;
        /// Runs once after the walk, outside the undo step.
        virtual void Finish() = 0;
    };

    /// Insert's update: enabled once a line without a label was visited.
    class CPredEnable : public IFuncUpdate
    {
    public:
        bool OnFreeObject(CZTFreeObj *object) override;
        bool OnConnectorSegment(CZTConnectorSegment *segment) override;
        bool OnAuxLine(CZTAuxLine *line) override;
        void UpdateUI(nmZTUI::Commands::CCmdUIState &state) override;
        /// Notes the label found on a visited line (none: it has none).
        virtual void Note(CDrawing *label);
        virtual bool IsDone();

    protected:
        bool m_enabled = false;
    };
    class CPredDeleteEnable : public CPredEnable
    {
    public:
        void Note(CDrawing *label) override;
    };
    class CPredEditEnable : public CPredDeleteEnable
    {
    public:
        bool OnFreeObject(CZTFreeObj *object) override;
        bool OnConnectorSegment(CZTConnectorSegment *segment) override;
        bool OnAuxLine(CZTAuxLine *line) override;
        void UpdateUI(nmZTUI::Commands::CCmdUIState &state) override;
        bool IsDone() override;

    private:
        bool m_previous = false;
    };

    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
    /// The visitors of one call; empty when none can be made for `view`.
    virtual std::shared_ptr<IFuncUpdate> CreateUpdateFunc(CZentrelViewBase *view) = 0;
    virtual std::shared_ptr<IFuncAction> CreateActionFunc(CZentrelViewBase *view) = 0;
};

/// Walks the view's selection list from its head while the visits go on: free objects (4) and
/// line labels (32) to OnFreeObject, connector segments (8) to OnConnectorSegment, auxiliary
/// lines (16) to OnAuxLine; other elements are passed over.
void VisitSelection(CZentrelView *view, CBaseLabelHandler::IFunc &visitor);

} // namespace nmHandler
} // namespace kvx
