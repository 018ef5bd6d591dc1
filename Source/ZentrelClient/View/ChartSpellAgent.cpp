#include "ZentrelClient/View/ChartSpellAgent.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IDocumentState.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/SpellTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <vector>

namespace kvx {
namespace {

/// The number of title slots of a sub-chart.
constexpr int kTitleSlots = 7;
/// The owner of a field definition whose values a formula computes.
constexpr int kComputedOwner = 3;

/// The document state of the project that holds `subChart`; none without one.
IDocumentState *spellDocumentOf(XChSubChart *subChart)
{
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    CProjectServices *project = object ? ProjectOf(object) : nullptr;
    return project ? &project->Document() : nullptr;
}

/// Puts the project's page mode back when it goes.
class CPageModeScope
{
public:
    CPageModeScope(IDocumentState *document, int mode)
        : m_document(document)
        , m_before(document ? document->DocumentMode() : 0)
    {
        if (m_document && mode != m_before)
            m_document->StoreDocumentMode(mode);
    }
    ~CPageModeScope()
    {
        if (m_document && m_document->DocumentMode() != m_before)
            m_document->StoreDocumentMode(m_before);
    }
    CPageModeScope(const CPageModeScope &) = delete;
    CPageModeScope &operator=(const CPageModeScope &) = delete;

private:
    IDocumentState *m_document;
    int m_before;
};

/// A style holder with the runs of `rich` and the style `fill` gives.
template <class Fill>
std::unique_ptr<CSpellTextStyle> spellStyleOf(const QString &rich, int page, Fill &&fill)
{
    auto style = std::make_unique<CSpellTextStyle>();
    fill(style->style);
    if (!rich.isEmpty())
        CRichHelper::GetRichRangeList(rich, style->ranges);
    style->page = page;
    return style;
}

/// The first line label a drawing holds; none.
XPtr<CDrawing> spellLineLabelOf(CDrawing &drawing)
{
    XPtr<XIterator> children;
    drawing.GetChildren(ciDrawing, &children);
    if (!children || !children->xiRestart())
        return {};
    for (XPtr<XObj> child; children->Next(child);) {
        auto *label = dynamic_cast<CDrawing *>(child.Get());
        if (label && label->Type() == CDrawing::typeLineLabel)
            return XPtr<CDrawing>(label);
    }
    return {};
}

/// The person whose value the field of a box shows; none.
XPtr<XChPerson> spellPersonOf(XChField *field)
{
    XPtr<XChPerson> person;
    XPtr<XChPosition> box;
    if (!field || !field->GetPosition(&box) || !box)
        return person;
    auto *position = dynamic_cast<CPosition *>(box.Get());
    if (position && position->Record())
        position->Record()->GetPerson(&person);
    return person;
}

} // namespace

struct CChartSpellAgent::SWalk
{
    ISpellSink *sink;
    ISpellInfo *options;
    CZentrelView &view;
    XChSubChart *subChart;
    CZTSelection *selection;
    int scope;
    std::vector<std::int32_t> fieldIds;
    CChartSpellAgent *agent;
};

CChartSpellAgent::CChartSpellAgent(CZentrelView &view)
    : m_view(view)
{}

void CChartSpellAgent::EnumTexts(ISpellSink *sink, ISpellInfo *options)
{
    XChSubChart *subChart = m_view.GetXSubChart();
    if (!m_view.GetModel() || !subChart || !sink || !options)
        return;
    SWalk walk{sink,     options, m_view, subChart, m_view.GetSelection(), options->GetScope(),
               {},       this};
    if (options->IsCheckTextObjects()) {
        if (walk.scope != ISpellInfo::kSelection) {
            EnumTitles(walk, 0);
            EnumTitles(walk, CSpellTextStyle::kMasterPage);
        }
        EnumDrawings(walk);
    }
    const CCmnFieldDefList fields(m_view.getXProject());
    for (const auto &copy : fields.Items())
        if (options->IsFieldSelected(std::int32_t(copy->getID())))
            walk.fieldIds.push_back(std::int32_t(copy->getID()));
    if (!walk.fieldIds.empty())
        EnumPositions(walk);
}

void CChartSpellAgent::EnumTitles(SWalk &walk, int page)
{
    IDocumentState *document = spellDocumentOf(walk.subChart);
    const int mode = page == CSpellTextStyle::kMasterPage
                         ? CSpellTextStyle::kMasterPage
                         : (document ? document->DocumentMode() : 0);
    CPageModeScope scope(document, mode);
    for (int slot = 0; slot < kTitleSlots; ++slot) {
        XPtr<XObj> object;
        if (!walk.subChart->GetTitle(slot, &object) || !object)
            continue;
        auto *title = dynamic_cast<XChSubTitle *>(object.Get());
        if (!title)
            continue;
        XVariant plain;
        XVariant rich;
        title->GetPlainText(plain, true);
        title->GetRichText(rich, true);
        const QString text = plain.GetText();
        if (text.isEmpty())
            continue;
        Hand(walk, object.Get(), text,
             spellStyleOf(rich.GetText(), page,
                          [title](CTextStyle &style) { title->GetTextStyle(style); }),
             true);
    }
}

void CChartSpellAgent::EnumDrawings(SWalk &walk)
{
    auto *subChart = dynamic_cast<CSubChart *>(walk.subChart);
    XPtr<XIterator> drawings;
    if (!subChart || !subChart->GetDrawings(&drawings) || !drawings || !drawings->xiRestart())
        return;
    const bool selectionOnly = walk.scope == ISpellInfo::kSelection;
    if (selectionOnly && (!walk.selection || walk.selection->IsEmpty()))
        return;
    for (XPtr<XObj> item; drawings->Next(item);) {
        auto *drawing = dynamic_cast<CDrawing *>(item.Get());
        if (!drawing)
            continue;
        XPtr<CDrawing> label = spellLineLabelOf(*drawing);
        if (selectionOnly && !walk.selection->IsSelect(item.Get()) &&
            !(label && walk.selection->IsSelect(static_cast<XObj *>(label.Get()))))
            continue;
        CDrawing *source = drawing;
        XVariant plain;
        drawing->GetPlainText(plain, walk.subChart);
        if (plain.GetText().isEmpty() && label) {
            source = label.Get();
            plain.Clear();
            source->GetPlainText(plain, walk.subChart);
        }
        const QString text = plain.GetText();
        if (text.isEmpty())
            continue;
        XVariant rich;
        source->GetRichText(rich, walk.subChart);
        Hand(walk, static_cast<XObj *>(source), text,
             spellStyleOf(rich.GetText(), 0,
                          [source](CTextStyle &style) { source->GetTextStyle(style); }),
             true);
    }
}

void CChartSpellAgent::VisitPosition(XChPosition *position, void *data)
{
    auto &walk = *static_cast<SWalk *>(data);
    if (walk.scope == ISpellInfo::kSelection && walk.selection && !walk.selection->IsEmpty() &&
        !walk.selection->IsSelect(static_cast<XObj *>(position)))
        return;
    walk.agent->EnumFields(walk, position);
}

void CChartSpellAgent::VisitBox(XChBox *box, void *data)
{
    VisitPosition(box, data);
}

void CChartSpellAgent::EnumPositions(SWalk &walk)
{
    if (walk.scope == ISpellInfo::kEntireChart) {
        if (XChart *chart = walk.view.GetXChart())
            chart->ForEachBox(&CChartSpellAgent::VisitBox, &walk, false, false);
        return;
    }
    if (auto *subChart = dynamic_cast<CSubChart *>(walk.subChart))
        subChart->ForEachPosition(&CChartSpellAgent::VisitPosition, &walk, false, false);
}

void CChartSpellAgent::EnumFields(SWalk &walk, XChPosition *position)
{
    auto *box = dynamic_cast<CPosition *>(position);
    if (!box)
        return;
    for (std::int32_t id : walk.fieldIds) {
        XPtr<XObj> found;
        if (!box->FindField(id, &found) || !found)
            continue;
        auto *field = dynamic_cast<XChField *>(found.Get());
        XVariant value;
        CZTEditFieldValidator::FieldValueOf(field, value);
        const QString text = value.GetText();
        if (field && !text.isEmpty())
            Hand(walk, found.Get(), text, nullptr, false);
    }
}

void CChartSpellAgent::Hand(SWalk &walk, XObj *object, const QString &text,
                            std::unique_ptr<CSpellTextStyle> style, bool textObject)
{
    object->AddRef();
    ++m_outstanding;
    walk.sink->AddText(object, text, std::move(style), textObject);
}

void CChartSpellAgent::ReleaseObject(XObj *object)
{
    if (!object)
        return;
    --m_outstanding;
    object->Release();
}

bool CChartSpellAgent::ReplaceText(XObj *object, const QString &plainText, long extra,
                                   const CSpellTextStyle *style)
{
    (void)extra;
    CZTModel *model = m_view.GetModel();
    if (!model || !object)
        return false;
    auto *field = dynamic_cast<XChField *>(object);
    if (field) {
        // A field whose values a formula computes takes no typed text.
        CFieldDef *definition = CZTEditFieldValidator::DefinitionOf(field);
        if (!definition || definition->Owner() == kComputedOwner)
            return false;
    }
    QString rich;
    if (style)
        CRichHelper::CreateRichTextFromRichRangeList(rich, plainText, style->style,
                                                     style->ranges);
    const bool masterPage = style && style->page == CSpellTextStyle::kMasterPage;
    IDocumentState *document = spellDocumentOf(m_view.GetXSubChart());
    CPageModeScope mode(document, masterPage ? CSpellTextStyle::kMasterPage
                                             : (document ? document->DocumentMode() : 0));
    XVariant value;
    value.SetText(rich.isEmpty() ? plainText : rich);
    CZTTransaction step(model, spellString(nmSpellText::kReplaceStep), &m_view);
    bool written = false;
    if (field) {
        if (XPtr<XChPerson> person = spellPersonOf(field)) {
            written = model->ChangePerson(person.Get(), field->GetId(), value);
        } else {
            XPtr<XChFieldVal> held;
            written = field->GetFieldVal(&held) && held &&
                      model->ChangeContents(value, held.Get(), 0, &m_view);
        }
    } else {
        written = model->ChangeContents(value, object, 0, &m_view);
    }
    if (!written) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
