// The selection adapter and the object list on an extended view of a generated chart: the
// reference counts of the listed objects before and after, the adapter iterating the view's
// selection, drawings reported unbound and restated while it restates, a drawing without an
// element keeping its rectangle, and a copy of boxes, a free text and a bound legend made
// through XCopySelection whose drawings stand where the page-bound placement puts them.

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "ExtViewTestSupport.h"
#include "Panovex/ChartView/Selection.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::SelectionAdapterTest {

using nmZTUI::View::CXObjList;

/// The reference count of `object`, read by taking one and giving it back.
unsigned long countOf(XObj *object)
{
    const unsigned long taken = object->AddRef();
    object->Release();
    return taken - 1;
}

struct SDrawingState
{
    CDRect rect;
    std::int32_t horizontal = -1, vertical = -1;
};

SDrawingState stateOf(CDrawing *drawing)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2 |
                                       CDrawingStyle::mTop | CDrawingStyle::mLeft |
                                       CDrawingStyle::mRight | CDrawingStyle::mBottom);
    SDrawingState state;
    if (drawing && drawing->GetProp(&style, true)) {
        state.rect = style.m_rect;
        state.horizontal = style.m_options1;
        state.vertical = style.m_options2;
    }
    return state;
}

class SelectionAdapter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shown.view);
        page = dynamic_cast<CChart *>(shown.generator->Charts().front());
        ASSERT_NE(page, nullptr);
    }
    CDrawing *drawing(std::int16_t type, const CDRect &rect, int horizontal, int vertical)
    {
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = shown.subChart.Get();
        EXPECT_GE(page->AddDrawing(request), 0);
        if (!made)
            return nullptr;
        CDoingScope step(shown.project.Get());
        made->SetFieldValue(CDrawing::tagType, &type, 0);
        made->SetRect(rect);
        XPropAuto<CDrawingStyleProp> bindings(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2);
        bindings.m_options1 = horizontal;
        bindings.m_options2 = vertical;
        made->SetProp(&bindings);
        XVariant text;
        text.SetText(QStringLiteral("Note"));
        if (type == CDrawing::typeFreeText)
            made->SetValue(text);
        return made.Get();
    }
    CDrawing *legend(const CDRect &rect, int horizontal, int vertical)
    {
        CDrawing *on = drawing(CDrawing::typeBox, rect, horizontal, vertical);
        if (!on)
            return nullptr;
        {
            CDoingScope step(shown.project.Get());
            const std::int16_t kind = CDrawing::childLegend;
            on->SetFieldValue(CDrawing::tagChildKind, &kind, 0);
        }
        if (auto *items = dynamic_cast<CDrawingLegend *>(on->Child())) {
            CDoingScope step(shown.project.Get());
            XPtr<XChDrawingLegendItem> added;
            if (items->AddItem(&added) && added) {
                XVariant value;
                value.SetText(QStringLiteral("Vacant"));
                added->AsDataUnknown()->SetValue(value);
            }
        }
        return on;
    }
    CZTElement *elementOf(XObj *object)
    {
        CTessarin *chart = shown.view->GetTessarin();
        return chart ? chart->Finder().Find(object, true) : nullptr;
    }
    /// Where a restated drawing stands: its rectangle moved by its element's offset less a
    /// page-bound one.
    CDRect restated(CDrawing *on)
    {
        CTessarin *chart = shown.view->GetTessarin();
        auto *element = dynamic_cast<CZTFreeObj *>(elementOf(on));
        const CDRect rect = stateOf(on).rect;
        if (!chart || !element)
            return rect;
        const CDPoint offset = element->GetObjOffset(chart);
        const CDPoint page = CZTFreeObj::GetObjOffsetSt(chart, 0x100, nullptr, 0, 0);
        const double dx = offset.x - page.x, dy = offset.y - page.y;
        return CDRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
    }

    CExtViewChart shown{12};
    CChart *page = nullptr;
};

TEST_F(SelectionAdapter, TheObjectListTakesAndGivesBackNoReferences)
{
    std::vector<XObj *> boxes;
    for (int index : {1, 2, 3})
        boxes.push_back(static_cast<XChPosition *>(shown.generator->Boxes()[std::size_t(index)]));
    std::vector<unsigned long> before;
    for (XObj *box : boxes)
        before.push_back(countOf(box));
    auto list = std::make_unique<CXObjList>();
    for (XObj *box : boxes)
        list->AddTail(box);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(countOf(boxes[i]), before[i]) << "adding takes none";
    EXPECT_EQ(list->AddRef(), static_cast<unsigned long>(-1));
    EXPECT_EQ(list->Release(), static_cast<unsigned long>(-1));
    // Walked as an iterator: each handed out with a reference the walker gives back.
    std::vector<XObj *> walked;
    list->xiRestart();
    for (XPtr<XObj> next; list->Next(next);)
        walked.push_back(next.Get());
    EXPECT_EQ(walked, boxes);
    EXPECT_EQ(list->xiGetSize(), 3);
    CXObjList copy(*list);
    EXPECT_EQ(copy.Objects(), boxes);
    list.reset();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(countOf(boxes[i]), before[i]) << "destroying releases none";
}

TEST_F(SelectionAdapter, TheAdapterIsNotCountedAndIteratesTheViewsSelection)
{
    CZTExtView &view = *shown.view;
    CZTElement *box = elementOf(static_cast<XChPosition *>(shown.generator->Boxes()[2]));
    ASSERT_NE(box, nullptr);
    view.GetSelection()->AddElement(box);
    CSelection selection(&view, nullptr, false);
    EXPECT_EQ(selection.GetItems(), static_cast<XObj *>(view.GetSelection()));
    EXPECT_EQ(selection.GetSubChart(), view.GetXSubChart());
    EXPECT_EQ(selection.AddRef(), static_cast<unsigned long>(-1));
    EXPECT_EQ(selection.Release(), static_cast<unsigned long>(-1));
    EXPECT_EQ(selection.AsDataUnknown(), nullptr);
    EXPECT_EQ(selection.AsIterator(), nullptr);
    EXPECT_EQ(selection.AsFieldDef(), nullptr);
    EXPECT_EQ(selection.AsProperty(), nullptr);
    EXPECT_EQ(selection.AsLayoutItem(), nullptr);
    EXPECT_TRUE(selection.AcceptOutside(nullptr));
    CXObjList list;
    CSelection given(&view, &list, false);
    EXPECT_EQ(given.GetItems(), static_cast<XObj *>(&list));
    CSelection copied(given);
    EXPECT_EQ(copied.GetItems(), static_cast<XObj *>(&list));
    CSelection none(nullptr, nullptr, true);
    EXPECT_EQ(none.GetSubChart(), nullptr);
    EXPECT_EQ(none.GetItems(), nullptr);
}

TEST_F(SelectionAdapter, BindingsAndRectanglesAsStoredOrRestated)
{
    CDrawing *text = drawing(CDrawing::typeFreeText, CDRect(1, 1, 3, 2), 2, 48);
    ASSERT_NE(text, nullptr);
    CSelection plain(shown.view.get(), nullptr, false);
    // Not yet in the view's chart: no element, the stored rectangle whatever is asked.
    EXPECT_EQ(plain.recalcRect(text, true), CDRect(1, 1, 3, 2));
    shown.view->Init(shown.subChart.Get());
    ASSERT_NE(elementOf(text), nullptr);
    const CDRect moved = restated(text);
    ASSERT_NE(moved, CDRect(1, 1, 3, 2)) << "bound to the right and bottom, it moves";

    double rect[4] = {};
    EXPECT_EQ(plain.GetDrawingFlags(text, false), 2 | 48);
    plain.GetDrawingRect(rect, text, false);
    EXPECT_EQ(CDRect(rect[0], rect[1], rect[2], rect[3]), CDRect(1, 1, 3, 2));
    EXPECT_EQ(plain.GetDrawingFlags(text, true), 0) << "forced";
    plain.GetDrawingRect(rect, text, true);
    EXPECT_EQ(CDRect(rect[0], rect[1], rect[2], rect[3]), moved);
    EXPECT_EQ(plain.GetDrawingFlags(nullptr, false), 0);
    EXPECT_EQ(plain.recalcRect(nullptr, true), CDRect(0, 0, 0, 0));

    CSelection restating(shown.view.get(), nullptr, true);
    for (bool force : {false, true}) {
        EXPECT_EQ(restating.GetDrawingFlags(text, force), 0);
        restating.GetDrawingRect(rect, text, force);
        EXPECT_EQ(CDRect(rect[0], rect[1], rect[2], rect[3]), moved);
    }
    CSelection viewless(nullptr, nullptr, true);
    EXPECT_EQ(viewless.recalcRect(text, true), CDRect(0, 0, 0, 0));
}

/// The drawings of the first chart of `project`.
std::vector<CDrawing *> drawingsOf(CProject &project)
{
    std::vector<CDrawing *> out;
    XPtr<XIterator> scenarios;
    project.GetChildren(ciScenario, &scenarios);
    for (XPtr<XObj> scenario; scenarios && scenarios->Next(scenario);) {
        XPtr<XIterator> charts;
        if (auto *held = dynamic_cast<XChScenario *>(scenario.Get()))
            held->GetCharts(&charts);
        for (XPtr<XObj> chart; charts && charts->Next(chart);) {
            XPtr<XIterator> drawings;
            if (CDataUnknown *own = chart->AsDataUnknown())
                own->GetChildren(ciDrawing, &drawings);
            if (drawings)
                drawings->Reset();
            for (XPtr<XObj> next; drawings && drawings->Next(next);)
                if (auto *on = dynamic_cast<CDrawing *>(next->AsDataUnknown()))
                    out.push_back(on);
            return out;
        }
    }
    return out;
}

TEST_F(SelectionAdapter, ACopiedSelectionsDrawingsStandWhereThePageBoundPlacementPutsThem)
{
    CDrawing *text = drawing(CDrawing::typeFreeText, CDRect(1, 1, 3, 2), 2, 48);
    CDrawing *bound = legend(CDRect(0.5, 0.5, 2.5, 1.5), 1, 32);
    ASSERT_TRUE(text && bound);
    shown.view->Init(shown.subChart.Get());
    CZTSelection &selected = *shown.view->GetSelection();
    for (int index : {0, 1, 2})
        selected.AddElement(
            elementOf(static_cast<XChPosition *>(shown.generator->Boxes()[std::size_t(index)])));
    ASSERT_NE(elementOf(text), nullptr);
    ASSERT_NE(elementOf(bound), nullptr);
    selected.AddElement(elementOf(text));
    selected.AddElement(elementOf(bound));
    const CDRect textThere = restated(text), legendThere = restated(bound);
    ASSERT_NE(textThere, CDRect(1, 1, 3, 2)) << "bound to the right and bottom, it moves";

    CSelection selection(shown.view.get(), nullptr, true);
    XObj *made = nullptr;
    ASSERT_EQ(XCopySelection(&made, &selection), 0);
    XPtr<CProject> copy;
    copy.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(copy);
    std::vector<CDrawing *> copied = drawingsOf(*copy);
    ASSERT_EQ(copied.size(), 2u);
    int legends = 0;
    for (CDrawing *on : copied) {
        const bool isLegend = on->Child() != nullptr;
        legends += isLegend;
        const SDrawingState state = stateOf(on);
        EXPECT_EQ(state.rect, isLegend ? legendThere : textThere);
        EXPECT_EQ(state.horizontal, 0);
        EXPECT_EQ(state.vertical, 0);
    }
    EXPECT_EQ(legends, 1);
}

} // namespace kvx::test::SelectionAdapterTest
