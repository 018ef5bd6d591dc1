#pragma once
// What the tests of the chart window's handler commands (labels, comments, anchors) share: a
// designed organisation shown in a main view, its lines (connector segments by kind,
// auxiliary lines and line drawings made through the chart model) found anew after every step,
// and the selection made as a user's clicks make it.

#include "ChartOpsTestSupport.h"
#include "EditingToolsSupport.h"
#include "Corvalin/Connectors/ConnectorRef.h"
#include "Smorvale/Model/XChConnector.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/ChartItems.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "ZentrelClient/Model/LineLabelEdits.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test {

/// The plain text of a text drawing (a label, a comment); empty without one.
inline QString PlainTextOf(XObj *drawing)
{
    XVariant value;
    CDrawing *text = CDrawing::Of(drawing);
    return text && text->GetPlainText(value, nullptr) ? value.GetText().trimmed() : QString();
}

class CHandlerView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        view = openToolView(org.Model(), subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
        ASSERT_NE(view->Viewport().GetController(), nullptr) << "the select tool is current";
        // The program's in-place editors, as its start installs them.
        m_factoryBefore = CZTEditorFactory::IsInstalled();
        CZTEditorFactory::Install();
    }
    void TearDown() override
    {
        view.reset();
        if (!m_factoryBefore)
            CZTEditorFactory::Uninstall();
    }

    CTessarin &Chart() { return *view->GetTessarin(); }
    CZTModel &Model() { return org.Model(); }

    /// The visible connector segments whose connector has `kind` (any kind: -1), one a box.
    std::vector<CZTConnectorSegment *> Segments(int kind)
    {
        struct SWalk
        {
            int kind;
            std::vector<CZTConnectorSegment *> found;
            std::vector<XChPosition *> owners;
        } walk{kind, {}, {}};
        Chart().ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto &state = *static_cast<SWalk *>(data);
                for (int i = 0; i < node->SegmentCount(); ++i) {
                    CZTConnectorSegment *segment = node->SegmentAt(i);
                    XChConnector *connector = segment ? segment->GetConnector() : nullptr;
                    XChPosition *owner = nmLineLabels::ConnectorLineObject(connector);
                    if (!connector || connector->IsHidden() || !owner ||
                        (state.kind >= 0 && connector->GetConnectorId() != state.kind))
                        continue;
                    if (std::find(state.owners.begin(), state.owners.end(), owner) !=
                        state.owners.end())
                        continue;
                    state.owners.push_back(owner);
                    state.found.push_back(segment);
                }
            },
            0, &walk);
        return walk.found;
    }
    /// The segment of the connector `connector` shown now; none.
    CZTConnectorSegment *SegmentOf(XChConnector *connector)
    {
        return Chart().Finder().FindConnectorSegment(connector, false);
    }
    /// The element of `object` (an auxiliary line, a drawing or a box's position) shown now.
    CZTElement *ElementOf(XObj *object)
    {
        if (CDrawing *drawing = CDrawing::Of(object))
            return Chart().Finder().FindFreeObj(drawing);
        CZTAuxLineList &lines = Chart().Items().GetAuxLineList();
        for (auto at = lines.GetHeadPosition(); at;)
            if (CZTAuxLine *line = lines.GetNext(at); line && line->GetXObj() == object)
                return line;
        return Chart().Finder().Find(object, false);
    }
    /// The selection replaced by `elements`, the last one active (as Ctrl+clicks make it).
    void Select(const std::vector<CZTElement *> &elements)
    {
        view->ClearSelection(true, true, false);
        bool first = true;
        for (CZTElement *element : elements) {
            ASSERT_NE(element, nullptr);
            view->SetActiveElement(element, first, true, true, true);
            first = false;
        }
    }
    std::vector<CZTElement *> Selected()
    {
        std::vector<CZTElement *> elements;
        CZTElementList list;
        view->GetSelection()->GetSelList(list);
        for (auto at = list.GetHeadPosition(); at;)
            elements.push_back(list.GetNext(at));
        return elements;
    }
    bool Enabled(unsigned id) { return viewCommandState(*view, id).m_bEnabled; }
    /// A floating object of drawing `kind` at `rect`, as the drawing tools make it.
    XObj *NewFloating(int kind, const CDRect &rect)
    {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = kind;
        style.m_rect = rect;
        CXPropList defaults;
        defaults.AddTail(&style);
        if (!Model().InsertFloatingObject(&defaults, subChart.Get(), nullptr, 0))
            return nullptr;
        return static_cast<XObj *>(Model().GetLastFloatingObject());
    }
    /// An auxiliary line between two boxes, made as the line tool makes it; its model object.
    XObj *NewAuxLine(CPosition *from, CPosition *to)
    {
        const long before = Chart().Items().GetAuxLineList().GetCount();
        if (!Model().InsertAuxLine(nullptr, view->GetTessarin(),
                                   CControllerChart::FindBox(view.get(), from),
                                   CControllerChart::FindBox(view.get(), to), 3, 2, nullptr))
            return nullptr;
        CZTAuxLineList &lines = Chart().Items().GetAuxLineList();
        if (lines.GetCount() != before + 1)
            return nullptr;
        return lines.GetTail()->GetXObj();
    }

    CModelTestApp app;
    CDesignedOrg org{app, 30};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;

private:
    bool m_factoryBefore = true;
};

} // namespace kvx::test
