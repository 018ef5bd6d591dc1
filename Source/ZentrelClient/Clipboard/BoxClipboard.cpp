#include "ZentrelClient/Clipboard/BoxClipboard.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Platform/Archive/Archive.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Clipboard/ClipboardOffer.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/PasteTexts.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

namespace kvx {

namespace {

/// The position a selected element stands for: a box's record; none.
XChPosition *boxClipboardPositionOf(CZTElement *element)
{
    auto *box =
        element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element) : nullptr;
    return box ? box->GetRecord() : nullptr;
}

/// The number of boxes above `box` and itself, group boxes and sub-chart tops not counted.
int boxClipboardDepth(CPosition *box)
{
    int depth = 1;
    for (CPosition *above = box->ParentBox(); above; above = above->ParentBox())
        if (above->GetKind() != CPosition::pkSubChartTop &&
            above->GetKind() != CPosition::pkGroupBox)
            ++depth;
    return depth;
}

void boxClipboardTell(CZentrelViewBase *view, std::uint32_t text)
{
    zt::platform::prompter().Message(dynamic_cast<QWidget *>(view), pasteText(text), QString(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
}

} // namespace

CBoxClipboard::CBoxClipboard(CZentrelViewBase *view, CZTModel *model)
    : m_pView(view)
    , m_pModel(model)
{}

const QString &CBoxClipboard::FormatOf(EKind kind)
{
    return kind == EKind::Contents ? CZentrelDocBase::m_cfContent : CZentrelDocBase::m_cfSetup;
}

bool CBoxClipboard::Offers(const QMimeData *data, EKind kind)
{
    return data && !FormatOf(kind).isEmpty() && data->hasFormat(FormatOf(kind));
}

bool CBoxClipboard::CanCopy() const
{
    CZTSelection *selection = m_pView ? m_pView->GetSelection() : nullptr;
    return selection && m_pView->GetTessarin() && !m_pView->GetMasterPageMode() &&
           boxClipboardPositionOf(selection->GetHotBox());
}

QByteArray CBoxClipboard::WriteBox(CScratchDocument &document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    try {
        zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Store);
        document.SetServerSerializeProcess(true);
        document.Serialize(archive);
        document.SetServerSerializeProcess(false);
    } catch (const zt::platform::ArchiveException &) {
        document.SetServerSerializeProcess(false);
        return {};
    }
    buffer.close();
    return bytes;
}

CBoxClipboard::EResult CBoxClipboard::Copy(EKind kind)
{
    if (!CanCopy() || FormatOf(kind).isEmpty())
        return EResult::NotOffered;
    CZTBox *hot = m_pView->GetSelection()->GetHotBox();
    // A selection of the hot box alone, the box's own mark kept as it was.
    const bool marked = hot->IsSelect();
    std::unique_ptr<CScratchDocument> document;
    {
        CZTSelection alone;
        alone.AddElement(hot, true);
        document = CScratchDocuments::FromSelection(*m_pView, &alone, false, true, false, true);
    }
    hot->SetSelect(marked);
    CZTEditChart *copied = document ? document->EditChart() : nullptr;
    CZTBoxList boxes;
    if (copied)
        copied->GetBoxList(&boxes, 1);
    const QByteArray bytes = copied && !boxes.IsEmpty() ? WriteBox(*document) : QByteArray();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (bytes.isEmpty() || !clipboard) {
        boxClipboardTell(m_pView, nmPasteText::kBoxCopyFailed);
        return EResult::Failed;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(FormatOf(kind), bytes);
    QString text;
    if (kind == EKind::Contents && CopyUtils::GetContent(hot, text))
        CopyUtils::CopyText(data.get(), text, false);
    clipboard->setMimeData(data.release());
    return EResult::Done;
}

std::vector<XChPosition *> CBoxClipboard::SelectedPositions() const
{
    std::vector<XChPosition *> positions;
    CZTSelection *selection = m_pView ? m_pView->GetSelection() : nullptr;
    if (!selection)
        return positions;
    for (CZTElement *element : selection->GetSelectionList())
        if (XChPosition *position = boxClipboardPositionOf(element))
            positions.push_back(position);
    return positions;
}

bool CBoxClipboard::TakesPaste() const
{
    CZTSelection *selection = m_pView ? m_pView->GetSelection() : nullptr;
    return selection && m_pModel && m_pModel->GetProject() && !m_pModel->IsReadOnly() &&
           m_pView->GetTessarin() && !m_pView->GetMasterPageMode() && selection->IsPositions();
}

bool CBoxClipboard::CanPaste() const
{
    CClipboardOffer *offer = CClipboardOffer::Instance();
    return offer && (offer->OffersBoxFormat() || offer->OffersBoxContents()) && TakesPaste();
}

CBoxClipboard::EResult CBoxClipboard::Paste()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return PasteData(data, Offers(data, EKind::Format) ? EKind::Format : EKind::Contents);
}

std::unique_ptr<CScratchDocument> CBoxClipboard::ReadBox(const QByteArray &bytes)
{
    QByteArray held = bytes;
    QBuffer buffer(&held);
    if (held.isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return nullptr;
    auto read = std::make_unique<CScratchDocument>();
    try {
        zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Load);
        read->SetServerSerializeProcess(true);
        read->Serialize(archive);
        read->SetServerSerializeProcess(false);
    } catch (const zt::platform::ArchiveException &) {
        return nullptr;
    }
    XProject *project = read->GetXProject();
    if (IsFailureCode(read->Model().GetOpenResult()) || !project ||
        !CScratchDocument::TopSubChart(project) || !TopPosition(project))
        return nullptr;
    return read;
}

XChPosition *CBoxClipboard::TopPosition(XProject *project)
{
    CSubChart *subChart = CSubChart::Of(
        static_cast<XObj *>(project ? CScratchDocument::TopSubChart(project) : nullptr));
    CPosition *root = subChart ? subChart->Root() : nullptr;
    if (!root)
        return nullptr;
    CPosition *kept = nullptr;
    int keptDepth = 0;
    std::vector<CPosition *> walk{root};
    for (std::size_t at = 0; at < walk.size(); ++at) {
        CPosition *box = walk[at];
        for (const XPtr<CPosition> &child : box->Children())
            if (child && !child->IsDeleted())
                walk.push_back(child.Get());
        const int kind = box->GetKind();
        if (kind != CPosition::pkCoManaged && kind != CPosition::pkAssistantBox &&
            kind != CPosition::pkSubordinate)
            continue;
        const int depth = boxClipboardDepth(box);
        if (!kept || depth < keptDepth ||
            (depth == keptDepth && kept->GetKind() == CPosition::pkAssistantBox &&
             kind != CPosition::pkAssistantBox)) {
            kept = box;
            keptDepth = depth;
        }
    }
    return kept ? static_cast<XChPosition *>(kept) : nullptr;
}

CBoxClipboard::EResult CBoxClipboard::PasteData(const QMimeData *data, EKind kind)
{
    if (!Offers(data, kind) || !TakesPaste())
        return EResult::NotOffered;
    std::unique_ptr<CScratchDocument> document = ReadBox(data->data(FormatOf(kind)));
    if (!document) {
        boxClipboardTell(m_pView, nmPasteText::kDamagedBox);
        return EResult::Damaged;
    }
    XChPosition *source = TopPosition(document->GetXProject());
    const std::vector<XChPosition *> targets = SelectedPositions();
    auto *window = dynamic_cast<QWidget *>(m_pView);
    const bool pasted = kind == EKind::Contents
                            ? m_pModel->PasteBoxContents(source, targets, window)
                            : m_pModel->PasteBoxFormat(source, targets, window);
    return pasted ? EResult::Done : EResult::Failed;
}

} // namespace kvx
