#include "Corvalin/Copy/CopySelection.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <cstdint>

namespace kvx {

namespace {

/// A legend item: copying it copies its drawing.
constexpr int selectionLegendItemClass = 4002;

CDataUnknown *selectionDataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

XObj *selectionObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

std::vector<XPtr<CDataUnknown>> selectionListOf(XIterator *list)
{
    std::vector<XPtr<CDataUnknown>> found;
    XPtr<XObj> element;
    if (list)
        list->Reset();
    while (list && list->Next(element)) {
        if (CDataUnknown *data = selectionDataOf(element.Get()))
            found.emplace_back(data);
    }
    return found;
}

bool selectionIsRecordBox(CPosition &box)
{
    const int kind = box.GetKind();
    return kind == CPosition::pkCoManaged || kind == CPosition::pkAssistantBox ||
           kind == CPosition::pkSubordinate;
}

CDataUnknown *selectionSubChartOf(CPosition &box)
{
    XPtr<XChSubChart> subChart;
    return box.GetSubChart(&subChart) ? selectionDataOf(subChart.Get()) : nullptr;
}

} // namespace

CCopySelection::CCopySelection(XObj *sourceProject, XSelection *selection, XObj *extraRoot)
    : CCopyStorage(sourceProject, true, nullptr)
    , m_selection(selection)
{
    if (CDataUnknown *single = selectionDataOf(extraRoot))
        m_extraRoots.emplace_back(single);
    else if (XIterator *several = extraRoot ? extraRoot->AsIterator() : nullptr)
        m_extraRoots = selectionListOf(several);
    if (!m_selection)
        SetStatus(statusRefused);
}

void CCopySelection::resolveSelection()
{
    // Asked on first use: a selection may be the object under construction that derives
    // from this copy.
    if (m_resolved || !m_selection)
        return;
    m_resolved = true;
    m_selectionSubChart = selectionDataOf(static_cast<XObj *>(m_selection->GetSubChart()));
    for (const XPtr<CDataUnknown> &root : m_extraRoots)
        collectExtraSubCharts(root.Get());
}

CCopySelection::~CCopySelection() = default;

void CCopySelection::collectExtraSubCharts(CDataUnknown *subChart)
{
    std::vector<CDataUnknown *> pending{subChart};
    while (!pending.empty()) {
        CDataUnknown *at = pending.back();
        pending.pop_back();
        // The selection's own branch is the selection's, not an extra sub-chart.
        if (!at || at == m_selectionSubChart || !m_extraSubCharts.insert(at).second)
            continue;
        XPtr<XIterator> below;
        if (CSubChart *typed = at->AsSubChart(); typed && typed->GetChildSubCharts(&below))
            for (const XPtr<CDataUnknown> &child : selectionListOf(below.Get()))
                pending.push_back(child.Get());
    }
}

bool CCopySelection::outsideAccepted(CDataUnknown *object)
{
    if (m_selection->AcceptOutside(selectionObjOf(object)))
        return true;
    SetStatus(statusRefused);
    return false;
}

// ---- adding ----

void CCopySelection::Add(XObj *object)
{
    CDataUnknown *data = selectionDataOf(object);
    if (!data || GetStatus() != 0)
        return;
    resolveSelection();
    const int classId = data->GetClassId();
    if (classId == selectionLegendItemClass) {
        // The legend's drawing holds the item: the drawing comes with it.
        if (CDataUnknown *drawing = HolderOfClass(data, ciDrawing))
            addDrawing(drawing);
    } else if (classId == ciAuxLine) {
        m_deferredLines.emplace_back(data);
    } else if (classId == ciPosition) {
        if (CPosition *box = data->AsBox())
            addBox(box);
    } else if (classId == ciDrawing) {
        addDrawing(data);
    } else if (IsProjectCollectionClass(classId) || classId > 0) {
        MarkObject(object);
    } else {
        outsideAccepted(data);
    }
}

void CCopySelection::addBox(CPosition *box)
{
    CDataUnknown *subChart = selectionSubChartOf(*box);
    const bool foreign =
        subChart && subChart != m_selectionSubChart && !m_extraSubCharts.count(subChart);
    if (foreign || !selectionIsRecordBox(*box)) {
        outsideAccepted(box);
        return;
    }
    if (box->IsClone()) {
        // The clone comes itself, for its content; its partner stands for it from here on.
        MarkObject(static_cast<XChPosition *>(box));
        m_cloneMap[box] = XPtr<CDataUnknown>();
        box = box->Partner();
    }
    if (box->GetKind() == CPosition::pkCoManaged) {
        XPtr<XChPosition> coManager;
        if (box->GetCoManagerBox(&coManager) && coManager)
            MarkObject(coManager.Get());
    }
    if (CPosition *parent = box->ParentBox()) {
        if (parent->GetKind() == CPosition::pkSubChartTop ||
            parent->GetKind() == CPosition::pkGroupBox)
            MarkObject(static_cast<XChPosition *>(parent));
    }
    MarkObject(static_cast<XChPosition *>(box));
    m_noRecordBox = false;
}

void CCopySelection::addDrawing(CDataUnknown *drawing)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
    if (drawing->GetProp(&style, false) && (style.m_members & CDrawingStyle::mAnchor) &&
        style.m_anchorMode == drawingAnchoredToPosition && style.m_anchor) {
        // Decided in Finish: the drawing comes, placed by the selection when its box does not.
        m_boundDrawings[drawing] = XPtr<CDataUnknown>(selectionDataOf(style.m_anchor.Get()));
        return;
    }
    MarkObject(selectionObjOf(drawing));
    // A line drawing brings its label.
    if (CDrawing *line = drawing ? drawing->AsDrawing() : nullptr;
        line && line->Type() == CDrawing::typeLine)
        addLabelOf(line);
}

void CCopySelection::addLabelOf(CDataUnknown *object)
{
    if (CDrawing *label = drawing_labels::FirstLabelOf(object))
        MarkObject(selectionObjOf(label));
}

// ---- marking rules ----

bool CCopySelection::refuseWhileMarking(int classId) const
{
    if (IsSharedFormatClass(classId))
        return false;
    CDataUnknown *origin = Origin();
    if (!origin)
        return false;
    switch (origin->GetClassId()) {
    case ciScenario:
    case ciHierarchy:
    case ciChart:
    case ciSubChart:
        return true; // they bring none of their content but shared formats
    case ciPosition:
        return classId == ciPosition; // a box brings what it refers to, but no other box
    default:
        return false;
    }
}

// ---- finishing ----

void CCopySelection::addDeferred()
{
    for (const XPtr<CDataUnknown> &line : m_deferredLines) {
        XPropAuto<CAuxLineStyleProp> ends(CAuxLineStyle::mFirstPosition |
                                          CAuxLineStyle::mSecondPosition);
        bool bothMarked = line->GetProp(&ends, false);
        for (const XPtr<XObj> &end : {ends.m_firstPosition, ends.m_secondPosition}) {
            CDataUnknown *box = selectionDataOf(end.Get());
            bothMarked = bothMarked && box && box->IsMarked();
        }
        if (bothMarked) {
            MarkObject(selectionObjOf(line.Get()));
            addLabelOf(line.Get());
        } else if (!outsideAccepted(line.Get()))
            return;
    }
    for (auto it = m_boundDrawings.begin(); it != m_boundDrawings.end();) {
        MarkObject(selectionObjOf(it->first));
        // Kept: the drawings whose box is not copied.
        it = it->second && it->second->IsMarked() ? m_boundDrawings.erase(it) : std::next(it);
    }
}

void CCopySelection::addProjectPart(int classId)
{
    Utils::Action<CCopySelection> adder(*this);
    for (const XPtr<CDataUnknown> &part : ChildObjectsOf(SourceProject(), classId)) {
        if (classId == ciCriteria)
            adder.OnChild(selectionObjOf(part.Get()));
        else
            MarkObject(selectionObjOf(part.Get()));
    }
}

void CCopySelection::addSubChartContent(CDataUnknown *subChart)
{
    MarkObject(selectionObjOf(subChart));
    for (const XPtr<CDataUnknown> &title : ChildObjectsOf(subChart, ciSubTitle))
        MarkObject(selectionObjOf(title.Get()));
}

int CCopySelection::Finish(XPtr<XProject> *out)
{
    if (GetStatus() != 0)
        return GetStatus();
    resolveSelection();
    addDeferred();
    if (GetStatus() != 0)
        return GetStatus();
    CSubChart *subChart = m_selectionSubChart ? m_selectionSubChart->AsSubChart() : nullptr;
    CChart *ownChart = subChart ? ChartHolding(subChart) : nullptr;
    CDataUnknown *chart = ownChart;
    CHierarchy *hierarchy = chart ? FindHierarchy(chart->GetHolder()) : nullptr;
    CDataUnknown *scenario = hierarchy ? hierarchy->GetHolder() : nullptr;
    if (!chart || !hierarchy || !scenario) {
        SetStatus(statusRefused);
        return GetStatus();
    }
    addSubChartContent(subChart);
    addProjectPart(ciDesignMap);
    MarkObject(selectionObjOf(scenario));
    XPtr<XObj> order;
    if (scenario->FindChild(ciChartCache, 0, &order) && order)
        MarkObject(order.Get());
    MarkObject(selectionObjOf(hierarchy));
    if (!m_noRecordBox && hierarchy->RuleSet())
        MarkObject(selectionObjOf(hierarchy->RuleSet()));
    MarkObject(selectionObjOf(chart));
    // The chart's sub-chart design holds its sub-charts' page (orientation, paper, margins)
    // and looks: a copied sub-chart keeps them only with it.
    XPtr<XObj> subChartDesign;
    if (chart->FindChild(ciDesignMap, ciSubChart, &subChartDesign) && subChartDesign)
        MarkObject(subChartDesign.Get());
    XPtr<XObj> part;
    if (chart->FindChild(ciClamping, chart->GetId(), &part) && part && !m_noRecordBox)
        MarkObject(part.Get());
    addProjectPart(ciCriteria);
    XPtr<XChSubChart> main;
    if (ownChart->GetChartSubChart(&main) && main) {
        CSubChart *mainSubChart = CSubChart::Of(main.Get());
        MarkObject(main.Get());
        if (mainSubChart && mainSubChart->Root())
            MarkObject(static_cast<XChPosition *>(mainSubChart->Root()));
    }
    for (CDataUnknown *extra : m_extraSubCharts) {
        addSubChartContent(extra);
        if (CSubChart *typed = extra ? extra->AsSubChart() : nullptr) {
            typed->ForEachPosition(
                [](XChPosition *box, void *storage) {
                    static_cast<CCopySelection *>(storage)->MarkObject(box);
                },
                this, true, false);
            XPtr<XIterator> drawings;
            if (typed->GetDrawings(&drawings))
                for (const XPtr<CDataUnknown> &drawing : selectionListOf(drawings.Get()))
                    MarkObject(selectionObjOf(drawing.Get()));
            XPtr<XIterator> lines;
            if (typed->GetAuxLines(&lines))
                for (const XPtr<CDataUnknown> &line : selectionListOf(lines.Get()))
                    MarkObject(selectionObjOf(line.Get()));
        }
    }
    // Boxes made later in the copy take ids above every id of the source.
    CDataFactory &destinationFactory = DestinationServices()->Factory();
    CDataFactory &sourceFactory = SourceServices()->Factory();
    for (int classId : {int(ciPosition), int(ciRecord)})
        destinationFactory.NoteId(classId, sourceFactory.NextId(classId) - 1);
    m_skipFields = false;
    const int status = CCopyStorage::Finish(out);
    m_intermediate.clear();
    m_redirected.clear();
    m_cloneMap.clear();
    if (status == 0 && m_destinationRootSubChart) {
        DestinationServices()->Project().ExecuteCommand(
            XCommand(ckMoveTo, selectionObjOf(m_destinationRootSubChart),
                     selectionObjOf(DestinationProject())));
        // The boxes now stand where the copy put them: their designs are set up again.
        kvxutils::SetBoxDesigns(
            dynamic_cast<XChSubChart *>(selectionObjOf(m_destinationRootSubChart)), nullptr,
            nullptr, false);
    }
    return status;
}

// ---- the copy walk ----

bool CCopySelection::BeginObject(int classId, int id, bool nested)
{
    if (!InCopyWalk())
        return !refuseWhileMarking(classId) && CCopyStorage::BeginObject(classId, id, nested);
    CDataUnknown *source = Beginning();
    if (classId == ciPosition)
        m_boxesBegun.push_back(source ? source->AsBox() : nullptr);
    if (!source)
        return CCopyStorage::BeginObject(classId, id, nested);
    if (classId == ciClamping && source->GetHolder() == SourceProject()) {
        // A rule set of the project belongs to a field definition the copy may lack.
        XPtr<XObj> field;
        if (!DestinationProject()->FindChild(ciFieldDef, id, &field))
            return false;
    }
    if (classId == ciSubChart && !m_extraSubCharts.count(source)) {
        enterRootSubChart(source);
        return true;
    }
    if (classId == ciPosition && Cursor() && Cursor()->GetClassId() == ciSubChart &&
        !m_extraSubCharts.count(selectionDataOf(source->GetHolder()))) {
        enterRootBox(source, id);
        return true;
    }
    if (classId == ciPosition && m_boxesBegun.back())
        return beginBox(*m_boxesBegun.back(), id, nested);
    if (classId == ciDrawing)
        m_drawing = source;
    return CCopyStorage::BeginObject(classId, id, nested);
}

void CCopySelection::enterRootSubChart(CDataUnknown *source)
{
    if (!m_destinationRootSubChart) {
        CChart *chart = ChartHolding(Cursor());
        XPtr<XChSubChart> main;
        if (chart && chart->GetChartSubChart(&main))
            m_destinationRootSubChart = selectionDataOf(main.Get());
    }
    EnterObject(m_destinationRootSubChart);
    // Only the selection's sub-chart gives the root sub-chart its fields.
    m_skipFields = source != m_selectionSubChart;
}

void CCopySelection::enterRootBox(CDataUnknown *source, int id)
{
    CSubChart *subChart = Cursor() ? Cursor()->AsSubChart() : nullptr;
    CPosition *root = subChart ? subChart->Root() : nullptr;
    if (root && m_noRecordBox && !m_placeholderMade)
        makePlaceholder(root);
    if (!root || id == -1 || !source->IsMarked()) {
        EnterObject(root);
        return;
    }
    // A box of a collapsed sub-chart: made below the root box of the root sub-chart.
    EnterObject(root);
    CDataUnknown *made = CounterpartUnderCursor(ciPosition, id);
    CCopyStorage::EndObject(ciPosition, id, true);
    EnterObject(made);
}

void CCopySelection::makePlaceholder(CPosition *root)
{
    m_placeholderMade = true;
    CDataUnknown *destination = DestinationProject();
    XPtr<XIterator> fields;
    destination->GetChildren(ciFieldDef, &fields);
    // An empty list would be a command without a value, and fail the destination's block.
    if (fields && fields->Count() > 0)
        DestinationServices()->Project().ExecuteCommand(
            XCommand(ckAddLink, fields.Get(), selectionObjOf(destination)));
    auto *edit = dynamic_cast<XChHierarchyEdit *>(selectionObjOf(root->HierarchyOf()));
    XPtr<XChPosition> box;
    if (!edit || !edit->AddBoxInCharts(root, CPosition::awSubordinate, -1, &box) || !box)
        return;
    CDataUnknown *data = selectionDataOf(box.Get());
    CPosition *made = data ? data->AsBox() : nullptr;
    if (!made)
        return;
    // The box only holds the chart's place: it is not shown.
    XPropAuto<CPosLayoutProp> hidden(CPosLayout::mHidden);
    hidden.m_options = poHidden;
    made->ReadNotified(&hidden);
    XPtr<XChRecord> record;
    XPtr<XChPerson> person;
    if (!made->GetRecord(&record) || !record || record->GetPerson(&person))
        return;
    XPtr<XChScenario> scenario;
    if (!record->GetScenario(&scenario) || !scenario || scenario->CreatePerson(&person) == -1)
        return;
    XVariant value;
    value.SetObject(person.Get());
    DestinationServices()->Project().ExecuteCommand(
        XCommand(selectionObjOf(selectionDataOf(record.Get())), value));
}

void CCopySelection::WriteField(int tag, const void *data, int count)
{
    if (!InCopyWalk())
        return;
    CDataUnknown *cursor = Cursor();
    if (tag == endOfAttributesTag) {
        m_skipFields = false;
        return;
    }
    if (m_skipFields)
        return;
    if (m_drawing && cursor && cursor->GetClassId() == ciDrawing) {
        writeDrawingField(tag, data, count);
        return;
    }
    CCopyStorage::WriteField(tag, data, count);
}

void CCopySelection::writeDrawingField(int tag, const void *data, int count)
{
    const bool boxDropped = m_boundDrawings.count(m_drawing) > 0;
    XObj *drawing = selectionObjOf(m_drawing);
    switch (tag) {
    case CDrawing::tagFlags:
        return; // written after the rectangle, from the selection
    case CDrawing::tagRect: {
        double rect[4] = {0, 0, 0, 0};
        m_selection->GetDrawingRect(rect, drawing, boxDropped);
        if (rect[0] > rect[2])
            std::swap(rect[0], rect[2]);
        if (rect[1] > rect[3])
            std::swap(rect[1], rect[3]);
        CCopyStorage::WriteField(tag, rect, 4);
        // The flag byte, in the record's two bytes.
        const auto flags =
            static_cast<std::uint16_t>(m_selection->GetDrawingFlags(drawing, boxDropped) & 0xFF);
        CCopyStorage::WriteField(CDrawing::tagFlags, &flags, 0);
        return;
    }
    case CDrawing::tagBoundSubChart: {
        std::int32_t id = data ? *static_cast<const std::int32_t *>(data) : -1;
        if (m_selectionSubChart && id == m_selectionSubChart->GetId())
            id = -1;
        CCopyStorage::WriteField(tag, &id, 0);
        return;
    }
    case CDrawing::tagBoundBox:
        if (boxDropped)
            return;
        break;
    default:
        break;
    }
    CCopyStorage::WriteField(tag, data, count);
}

void CCopySelection::EndObject(int classId, int id, bool nested)
{
    if (InCopyWalk() && classId == ciDrawing)
        m_drawing = nullptr;
    if (InCopyWalk() && classId == ciPosition && !m_boxesBegun.empty()) {
        CPosition *source = m_boxesBegun.back();
        m_boxesBegun.pop_back();
        endBox(source, id, nested);
        return;
    }
    CCopyStorage::EndObject(classId, id, nested);
}

int CopySelectionIntoNewProject(XSelection *selection, XObj *extraRoot, XPtr<XProject> *out)
{
    if (!out)
        return -2;
    XObj *listed = selection ? selection->GetItems() : nullptr;
    XPtr<XIterator> items(listed ? listed->AsIterator() : nullptr);
    const std::vector<XPtr<CDataUnknown>> selected = selectionListOf(items.Get());
    if (selected.empty())
        return 1;
    CCopySelection copy(selectionObjOf(selected.front().Get()), selection, extraRoot);
    for (const XPtr<CDataUnknown> &object : selected)
        copy.Add(selectionObjOf(object.Get()));
    return copy.Finish(out);
}

} // namespace kvx
