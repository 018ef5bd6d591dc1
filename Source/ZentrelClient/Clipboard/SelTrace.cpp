#include "ZentrelClient/Clipboard/SelTrace.h"

#include "Platform/Archive/Archive.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvx {

namespace {

using zt::platform::Archive;
using zt::platform::ArchiveException;

[[noreturn]] void damaged()
{
    throw ArchiveException(ArchiveException::EndOfFile);
}

/// The bytes the device still holds.
qint64 remaining(const Archive &archive)
{
    const QIODevice &device = archive.device();
    return device.isSequential() ? device.bytesAvailable() : device.size() - device.pos();
}

/// The class index the first new-class tag gives: the archive's map starts at 1.
constexpr std::uint16_t kTraceClassIndex = 1;
/// The least bytes one element takes after the first: its class tag and its form.
constexpr qint64 kElementBytes = 2 + CObjTrace::kArchiveSize;

} // namespace

CSelTrace::CSelTrace(const CZTBoxList &boxes, bool includeAll)
    : m_fromBoxes(true)
{
    for (CZTBox *box : boxes) {
        if (!box)
            continue;
        // Only the inner boxes of a multi-record box are left out unless everything goes.
        if (!includeAll && dynamic_cast<CZTMRBInnerBox *>(box))
            continue;
        Append(std::make_unique<CObjTrace>(box));
    }
}

CSelTrace::CSelTrace(const CZTFreeObjList &objects)
{
    for (CZTFreeObj *object : objects)
        if (object && object->GetXDrawing())
            Append(std::make_unique<CObjTrace>(object));
}

CSelTrace::~CSelTrace() = default;

void CSelTrace::Append(std::unique_ptr<CObjTrace> trace)
{
    const CDRect &rect = trace->Rect();
    if (m_traces.empty()) {
        m_bounds = rect;
    } else {
        m_bounds.left = std::min(m_bounds.left, rect.left);
        m_bounds.top = std::min(m_bounds.top, rect.top);
        m_bounds.right = std::max(m_bounds.right, rect.right);
        m_bounds.bottom = std::max(m_bounds.bottom, rect.bottom);
    }
    m_traces.push_back(std::move(trace));
}

void CSelTrace::UpdateOffset(const CDPoint &point, CZTView *view, bool snapToGrid)
{
    m_offset = CDPoint(point.x - m_anchor.x, point.y - m_anchor.y);
    if (!view)
        return;
    CTessarin *chart = view->GetTessarin();
    if (snapToGrid) {
        const double grid = view->GetGridNode();
        if (grid > 0.0) {
            const double half = grid * 0.5;
            const CDPoint origin =
                chart ? chart->Geometry().GetBackgroundOrigin(false) : CDPoint(0.0, 0.0);
            const double left = m_bounds.left + m_offset.x - origin.x + half;
            const double top = m_bounds.top + m_offset.y - origin.y + half;
            m_offset.x += half - std::fmod(left, grid);
            m_offset.y += half - std::fmod(top, grid);
        }
    }
    if (!chart || m_fromBoxes || m_traces.empty())
        return;
    const CDSize size = chart->Geometry().GetSize();
    if (m_bounds.right + m_offset.x > size.cx)
        m_offset.x = size.cx - m_bounds.right;
    if (m_bounds.left + m_offset.x < 0.0)
        m_offset.x = -m_bounds.left;
    if (m_bounds.bottom + m_offset.y > size.cy)
        m_offset.y = size.cy - m_bounds.bottom;
    if (m_bounds.top + m_offset.y < 0.0)
        m_offset.y = -m_bounds.top;
}

void CSelTrace::Draw(QPainter *painter, CZTView *view) const
{
    if (!painter || !view)
        return;
    painter->save();
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    for (const std::unique_ptr<CObjTrace> &trace : m_traces) {
        CDRect rect = trace->Rect();
        rect.left += m_offset.x;
        rect.right += m_offset.x;
        rect.top += m_offset.y;
        rect.bottom += m_offset.y;
        view->ABStoDP(rect);
        const auto l = int(std::lround(rect.left)), t = int(std::lround(rect.top));
        const auto r = int(std::lround(rect.right)), b = int(std::lround(rect.bottom));
        if (trace->Kind() == CObjTrace::kLine)
            painter->drawLine(l, t, r, b);
        else
            painter->drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    }
    painter->restore();
}

void CSelTrace::Serialize(Archive &archive)
{
    if (archive.isStoring()) {
        archive << m_anchor.x << m_anchor.y << m_bounds.top << m_bounds.left << m_bounds.bottom
                << m_bounds.right << std::int32_t(m_fromBoxes ? 1 : 0);
        WriteTraces(archive);
        return;
    }
    CDPoint anchor;
    CDRect bounds;
    std::int32_t fromBoxes = 0;
    archive >> anchor.x >> anchor.y >> bounds.top >> bounds.left >> bounds.bottom >>
        bounds.right >> fromBoxes;
    if (fromBoxes != 0 && fromBoxes != 1)
        damaged();
    ReadTraces(archive);
    m_anchor = anchor;
    m_bounds = bounds;
    m_fromBoxes = fromBoxes == 1;
    m_offset = CDPoint();
}

void CSelTrace::WriteTraces(Archive &archive) const
{
    const auto count = std::uint64_t(m_traces.size());
    if (count < kBigCount) {
        archive << std::uint16_t(count);
    } else {
        archive << kBigCount << std::uint32_t(count);
    }
    bool first = true;
    for (const std::unique_ptr<CObjTrace> &trace : m_traces) {
        if (first) {
            const QByteArray name(CObjTrace::kClassName);
            archive << kNewClassTag << CObjTrace::kSchema << std::uint16_t(name.size());
            archive.write(name.constData(), name.size());
            first = false;
        } else {
            archive << std::uint16_t(kClassTag | kTraceClassIndex);
        }
        trace->Serialize(archive);
    }
}

void CSelTrace::ReadTraces(Archive &archive)
{
    std::uint16_t shortCount = 0;
    archive >> shortCount;
    std::uint64_t count = shortCount;
    if (shortCount == kBigCount) {
        std::uint32_t longCount = 0;
        archive >> longCount;
        count = longCount;
    }
    // Every element takes at least its tag and its form: a count past the bytes is damage.
    if (count > std::uint64_t(remaining(archive) / kElementBytes))
        damaged();
    const QByteArray expectedName(CObjTrace::kClassName);
    std::vector<std::unique_ptr<CObjTrace>> traces;
    traces.reserve(std::size_t(count));
    bool classKnown = false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint16_t tag = 0;
        archive >> tag;
        if (tag == kNewClassTag) {
            std::uint16_t schema = 0, length = 0;
            archive >> schema >> length;
            if (classKnown || schema != CObjTrace::kSchema || length != expectedName.size())
                damaged();
            QByteArray name(length, '\0');
            archive.readExactly(name.data(), length);
            if (name != expectedName)
                damaged();
            classKnown = true;
        } else if (!classKnown || tag != std::uint16_t(kClassTag | kTraceClassIndex)) {
            damaged(); // a null element, a reference or a class never named
        }
        auto trace = std::make_unique<CObjTrace>();
        trace->Serialize(archive);
        traces.push_back(std::move(trace));
    }
    m_traces = std::move(traces);
}

QByteArray CSelTrace::ToBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive archive(buffer, Archive::Mode::Store);
    Serialize(archive);
    return bytes;
}

std::unique_ptr<CSelTrace> CSelTrace::FromBytes(QByteArrayView bytes)
{
    QByteArray copy(bytes.data(), bytes.size());
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    auto trace = std::make_unique<CSelTrace>();
    try {
        Archive archive(buffer, Archive::Mode::Load);
        trace->Serialize(archive);
    } catch (const ArchiveException &) {
        return nullptr;
    }
    if (buffer.pos() != buffer.size())
        return nullptr; // bytes after the outline: not one of ours
    return trace;
}

} // namespace kvx
