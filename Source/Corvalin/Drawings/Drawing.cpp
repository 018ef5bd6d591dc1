#include "Corvalin/Drawings/Drawing.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/DrawingGeometry.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"

namespace kvx {

namespace {
const TClassCreator<CDrawing> g_drawingCreator(ciDrawing, "CDrawing");
}

CDrawing::CDrawing(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CDrawing::~CDrawing() = default;

CDataFactory *CDrawing::recorder()
{
    return model_services::FactoryOf(this);
}

bool CDrawing::replaying()
{
    return model_services::IsReplayingHistory(this);
}

CDataUnknown *CDrawing::Format(int index) const
{
    if (index < 1 || index > static_cast<int>(m_fmt.size()))
        return nullptr;
    return m_fmt[static_cast<std::size_t>(index - 1)].Get();
}

int CDrawing::GetClassId()
{
    return ciDrawing;
}

void CDrawing::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--Drawing--"));
}

int CDrawing::formatClassFor(int tag) const
{
    const bool line = m_type == typeLine;
    switch (tag) {
    case tagFmt1:
        return line ? fciArrowFmt : fciShadow;
    case tagFmt2:
        return line ? fciArrowFmt : fciBckFmt;
    case tagFmt3:
        return line ? fciLineFmt : fciBoxFmt;
    case tagFmt4:
        return fciShadow;
    case tagFmt5:
        return IsTextKind(m_type) ? fciLogFont : 0;
    case tagFmt6:
        return IsTextKind(m_type) ? fciTextFmt : fciPictureFmt;
    default:
        return 0;
    }
}

XPtr<CDataUnknown> CDrawing::findInProject(int classId, int id)
{
    CDataHolder *factory = GetFactory();
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (!project || classId == 0 || !project->FindChild(classId, id, &found) || !found)
        return {};
    return XPtr<CDataUnknown>(found->AsDataUnknown());
}

// ---- value --------------------------------------------------------------------------------

bool CDrawing::GetValue(XVariant &out)
{
    out.Clear();
    if (IsTextKind(m_type))
        out = m_value;
    else if (m_type == typePicture && m_picture)
        out.SetObject(m_picture.Get());
    return true;
}

void CDrawing::SetValue(const XVariant &value)
{
    auto wrongKind = [&] {
        if (CDataHolder *factory = GetFactory())
            factory->SetResult(-2, false);
    };
    if (m_type == typeDate) {
        std::int32_t kind = 0;
        if (value.GetKind() == xvInt)
            kind = value.GetInt();
        else
            wrongKind();
        SetFieldValue(tagDateKind, &kind, 0);
    } else if (m_type == typePicture) {
        std::int32_t id = 0;
        XObj *object = value.GetKind() == xvObject ? value.GetObject() : nullptr;
        CDataUnknown *picture = object ? object->AsDataUnknown() : nullptr;
        if (picture && picture->GetClassId() == fciPictureUrl)
            id = picture->GetId();
        else if (value.GetKind() != xvEmpty)
            wrongKind();
        SetFieldValue(tagPicture, &id, 0);
    } else if (IsTextKind(m_type)) {
        QString text;
        if (value.GetKind() == xvText)
            text = value.GetText();
        else if (value.GetKind() != xvEmpty)
            wrongKind();
        SetFieldValue(tagText, drawingUtf16(text), static_cast<int>(text.size()));
    }
}

// ---- children -----------------------------------------------------------------------------

bool CDrawing::FindChild(int classId, int /*id*/, XPtr<XObj> *out)
{
    CDataUnknown *child = m_type == typeBox ? m_child.Get() : nullptr;
    if (!child || child->GetClassId() != classId) {
        if (out)
            out->Release();
        return false;
    }
    if (out)
        *out = XPtr<XObj>(static_cast<XDataUnknown *>(child));
    return true;
}

bool CDrawing::AcceptChild(CDataUnknown *child)
{
    // One legend or one table only: a second one would be attached but held by nobody, so it
    // is refused and its attach deletes it again.
    if (!child || m_child)
        return false;
    const int classId = child->GetClassId();
    if (classId != legendClassId && classId != tableClassId)
        return false;
    m_child = XPtr<CDataUnknown>(child);
    // The one look at the child's class: the table and legend are asked of it typed from here.
    m_table = classId == tableClassId ? ExactCast<CDrawingTable>(child) : nullptr;
    m_legend = classId == legendClassId ? ExactCast<CDrawingLegend>(child) : nullptr;
    return true;
}

void CDrawing::RemoveChild(CDataUnknown *child)
{
    if (!child || m_child.Get() != child)
        return;
    XPtr<CDataUnknown> held(child);
    m_child.Release();
    m_table = nullptr;
    m_legend = nullptr;
    Delete(child);
}

// ---- size and rectangle -------------------------------------------------------------------

void CDrawing::SetSize(double width, double height)
{
    if (DrawingNearlyEqual(m_rect.right - m_rect.left, width) &&
        DrawingNearlyEqual(m_rect.bottom - m_rect.top, height))
        return;
    if (CDataFactory *factory = recorder()) {
        const double old[2] = {m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
        factory->RecordChangeOld(this, tagSize, old, 2);
    }
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
}

void CDrawing::SetRect(const CDRect &rect)
{
    if (!DrawingNearlyEqual(m_rect.left, rect.left) || !DrawingNearlyEqual(m_rect.top, rect.top)) {
        if (CDataFactory *factory = recorder()) {
            const double old[2] = {m_rect.left, m_rect.top};
            factory->RecordChangeOld(this, tagCorner, old, 2);
        }
        // The right and bottom edges stay, so that undoing the size and then the corner
        // restores the old rectangle exactly.
        m_rect.left = rect.left;
        m_rect.top = rect.top;
    }
    SetSize(rect.right - rect.left, rect.bottom - rect.top);
    m_rect = rect; // exactly what was asked, not what the tolerance let stand
}

bool CDrawing::SetCommentExtra(const char16_t *text)
{
    CDoingScope step(ProjectOf(this));
    SetFieldValue(tagCommentExtra, text ? text : u"", 0);
    return true;
}

// ---- lifecycle ----------------------------------------------------------------------------

bool CDrawing::Attach()
{
    if (!replaying())
        takeAttachDefaults();
    // Made quietly (a file being read, a copy): on the page until the stored binding comes.
    if (auto *factory = GetDataFactory();
        factory && factory->IsRecordingOff() && !m_anchor) {
        const std::int32_t page = -1;
        SetFieldValue(tagBoundBox, &page, 0);
    }
    if (!CDataHolded::Attach())
        return false;
    settleInChartList();
    if (m_type == typeComment) {
        if (CDataFactory *factory = recorder())
            factory->RecordObjectChange(this, maskCommentChanged);
    }
    return true;
}

void CDrawing::Detach()
{
    if (!replaying() && m_anchor) {
        if (CDataUnknown *holder = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            holder->SetFieldValue(-20, pair, ciDrawing);
        }
        SetFieldValue(tagUnbound, nullptr, 0);
    }
    if (!replaying() && m_child) {
        XPtr<CDataUnknown> child = m_child;
        if (auto *factory = GetDataFactory())
            factory->DeleteObject(child.Get());
        else
            Delete(child.Get());
    }
    if (!replaying())
        DeleteBoundDrawings(this);
    if (m_type == typeComment) {
        if (CDataFactory *factory = recorder())
            factory->RecordObjectChange(this, maskCommentChanged);
    }
    CDataHolded::Detach();
}

void CDrawing::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (object && object->GetClassId() == ciCriteria && m_type == typeBox && m_child &&
        m_child->GetClassId() == legendClassId)
        m_child->OnObjectDeleted(subject);
}

void CDrawing::Finalize()
{
    dropAnchorQuietly();
    CDataHolded::Finalize();
}

} // namespace kvx
