#include "ZentrelClient/Clipboard/ChartPaste.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Platform/Archive/Archive.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/ChartItems.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "ZentrelClient/Clipboard/ClipboardOffer.h"
#include "ZentrelClient/Clipboard/CutMarker.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"
#include "ZentrelClient/Model/Copy/DrawingPaste.h"
#include "ZentrelClient/Model/Copy/PastedBranches.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/PasteTexts.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <optional>
#include <vector>

namespace kvx {

namespace {

/// `document`'s project marked as `marker` says, the clipboard's chart step kept out of the
/// undo history.
bool pasteWriteMarker(CScratchDocument &document, const CCutMarker &marker)
{
    const QByteArray bytes = marker.ToBytes();
    XVariant value;
    if (!value.SetBytes(std::uint32_t(bytes.size()), bytes.constData()))
        return false;
    CZTEditStep step(document.GetXProject(), EZTEditAction::ClipboardChart);
    const bool stored = step.SetParameter(CCutMarker::kValueId, 0, value);
    return stored && !IsFailureCode(step.End());
}

/// The boxes of `source`'s top sub-chart to the copies the paste made of them (`made`: the
/// copies of its top boxes, in their order).
CDrawingCopier::CObjectMap pasteCopies(XChSubChart *source, const nmZTUI::View::CXObjList &made)
{
    CDrawingCopier::CObjectMap map;
    const std::vector<XPtr<CPosition>> tops = CPastedBranches::TopBoxes(source);
    for (std::size_t at = 0; at < tops.size() && at < made.GetCount(); ++at)
        for (const auto &[from, to] :
             CPastedBranches::Pairs(tops[at].Get(), CPosition::Of(made.GetAt(at))))
            map[static_cast<XObj *>(static_cast<XChPosition *>(from))] =
                static_cast<XObj *>(static_cast<XChPosition *>(to));
    return map;
}

} // namespace

CChartPaste::CChartPaste(CZentrelViewBase *view, CZTModel *model)
    : m_pView(view)
    , m_pModel(model)
{}

bool CChartPaste::Offers(const QMimeData *data)
{
    return data && !CZentrelDocBase::m_cfChart.isEmpty() &&
           data->hasFormat(CZentrelDocBase::m_cfChart);
}

XChPosition *CChartPaste::ActiveBox() const
{
    CZTSelection *selection = m_pView ? m_pView->GetSelection() : nullptr;
    CZTElement *active = selection ? selection->GetActiveElement() : nullptr;
    auto *box = active && active->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(active)
                                                        : nullptr;
    return box ? box->GetRecord() : nullptr;
}

bool CChartPaste::TakesBoxes() const
{
    return m_pView && m_pModel && m_pModel->GetProject() && !m_pModel->IsReadOnly() &&
           m_pView->GetTessarin() && !m_pView->GetMasterPageMode();
}

bool CChartPaste::CanPaste() const
{
    CClipboardOffer *offer = CClipboardOffer::Instance();
    return offer && offer->OffersChart() && TakesBoxes() &&
           (ActiveBox() || offer->OffersChartDrawingsOnly());
}

std::unique_ptr<CScratchDocument> CChartPaste::ReadDocument(const QMimeData *data,
                                                            CSrvItemSpecInfo &spec)
{
    if (!Offers(data))
        return nullptr;
    QByteArray bytes = data->data(CZentrelDocBase::m_cfChart);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    auto read = std::make_unique<CScratchDocument>();
    try {
        zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Load);
        spec.Serialize(archive);
        read->SetServerSerializeProcess(true);
        read->Serialize(archive);
        read->SetServerSerializeProcess(false);
    } catch (const zt::platform::ArchiveException &) {
        return nullptr;
    }
    XProject *project = read->GetXProject();
    if (IsFailureCode(read->Model().GetOpenResult()) || !project ||
        !CScratchDocument::TopSubChart(project))
        return nullptr;
    return read;
}

std::unique_ptr<CScratchDocument> CChartPaste::ReadChart(const QMimeData *data,
                                                         CSrvItemSpecInfo &spec)
{
    std::unique_ptr<CScratchDocument> read = ReadDocument(data, spec);
    if (!read)
        return nullptr;
    // The chart goes to a scratch document of its own that shows it, as the copy made it.
    XProject *project = read->GetXProject();
    project->AddRef();
    XPtr<XProject> held;
    held.Attach(project);
    return CScratchDocuments::FromProject(std::move(held), true, nullptr);
}

void CChartPaste::MarkClipboardCopied(CScratchDocument &document, const CSrvItemSpecInfo &spec)
{
    CCutMarker marker;
    if (!CCutMarker::Read(document.GetXProject(), marker) || marker.State() != CCutMarker::kCut)
        return;
    if (!pasteWriteMarker(document, CCutMarker(marker.Source(), CCutMarker::kCopied)))
        return;
    CZTSrvrItem item(&document, false, spec.HasFreeObjects(), spec.HasBoxes());
    item.CopyToClipboard();
}

CChartPaste::EResult CChartPaste::PasteDrawings(CScratchDocument &document,
                                                const CDrawingCopier::CObjectMap *anchors,
                                                const double *offset)
{
    CZTEditChart *source = document.EditChart();
    CTessarin *chart = m_pView->GetTessarin();
    XChSubChart *target = chart ? chart->GetXSubChart() : nullptr;
    if (!source || !target)
        return EResult::NoTarget;
    std::vector<CDrawing *> drawings;
    CZTFreeObjList &objects = source->Items().GetFreeObjList();
    for (auto at = objects.GetHeadPosition(); at;)
        if (CZTFreeObj *object = objects.GetNext(at))
            if (CDrawing *drawing = object->GetXFreeObject())
                drawings.push_back(drawing);
    std::vector<XPtr<XObj>> made;
    switch (CDrawingPaste(*m_pModel, target, chart, anchors).Paste(drawings, offset, &made)) {
    case CDrawingPaste::EResult::Pasted: break;
    case CDrawingPaste::EResult::Nothing: return EResult::NotOffered;
    case CDrawingPaste::EResult::Refused: return EResult::NoTarget;
    case CDrawingPaste::EResult::Failed: return EResult::Failed;
    }
    if (anchors)
        return EResult::Drawings; // with boxes: the boxes are selected
    nmZTUI::View::CXObjList pasted;
    for (const XPtr<XObj> &object : made)
        pasted.AddTail(object.Get());
    m_pView->SelectElements(pasted, true);
    return EResult::Drawings;
}

CChartPaste::EResult CChartPaste::Paste()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return PasteChartData(clipboard ? clipboard->mimeData() : nullptr, nullptr, true);
}

CChartPaste::EResult CChartPaste::PasteChartData(const QMimeData *data, XChPosition *target,
                                                 bool fromClipboard, const CDPoint *dropAt)
{
    if (!Offers(data))
        return EResult::NotOffered;
    // Floating objects alone go onto the view's chart; boxes below a box.
    CSrvItemSpecInfo header;
    const bool drawingsOnly = !target && header.ReadFromDataObject(data) &&
                              header.HasFreeObjects() && !header.HasBoxes();
    if (!target)
        target = ActiveBox();
    if (!TakesBoxes() || (!target && !drawingsOnly))
        return EResult::NoTarget;
    CSrvItemSpecInfo spec;
    std::unique_ptr<CScratchDocument> document = ReadChart(data, spec);
    if (!document)
        return EResult::Damaged;
    if (drawingsOnly && dropAt && spec.IsDrag()) {
        // Dropped: the objects keep their places from the point the drag was taken at.
        const double offset[2] = {dropAt->x - spec.Anchor().x, dropAt->y - spec.Anchor().y};
        return PasteDrawings(*document, nullptr, offset);
    }
    if (drawingsOnly) // the same header as `spec`: it was read from the same bytes
        return PasteDrawings(*document);
    if (!spec.HasBoxes())
        return EResult::NotOffered;
    XProject *source = document->GetXProject();
    const bool move = CCutMarker::IsMoveInto(source, m_pModel->GetProject());
    XChSubChart *from = CScratchDocument::TopSubChart(source);
    // Floating objects copied with the boxes come in the same step, bound to the copies of
    // their boxes.
    std::optional<CZTTransaction> whole;
    if (spec.HasFreeObjects())
        whole.emplace(m_pModel, pasteText(move ? nmPasteText::kMoveBoxes : nmPasteText::kPaste));
    nmZTUI::View::CXObjList made;
    if (!m_pModel->PasteBoxes(from, target, move, &made, dynamic_cast<QWidget *>(m_pView))) {
        if (whole)
            whole->Cancel();
        return EResult::Failed;
    }
    if (whole) {
        const CDrawingCopier::CObjectMap anchors = pasteCopies(from, made);
        const EResult drawn = PasteDrawings(*document, &anchors);
        if (drawn != EResult::Drawings && drawn != EResult::NotOffered) {
            whole->Cancel();
            return EResult::Failed;
        }
        if (IsFailureCode(whole->End()))
            return EResult::Failed;
    }
    m_pView->SelectElements(made, true);
    if (fromClipboard)
        MarkClipboardCopied(*document, spec);
    return move ? EResult::Moved : EResult::Copied;
}

} // namespace kvx
