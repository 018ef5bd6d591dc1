// CXRichEdit: input, notifications, zoom and auto-text tags. Its texts, styles, clipboard and
// undo are in XRichEditText.cpp.

#include "TessarinEdit/XRichEdit.h"

#include "TessarinEdit/RichEditorCalls.h"

#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/AutoText/HFTargetList.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtGui/QStyleHints>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <cmath>

namespace kvx {

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

/// The system's double-click time, read once.
int xreDoubleClickTime()
{
    static const int time = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return time;
}

std::uint32_t xreSpecialKeyOf(int key, bool richMode)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab
        return eskTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return richMode ? 0u : std::uint32_t(eskEnter);
    case Qt::Key_Escape:
        return eskEscape;
    case Qt::Key_Up:
        return eskUp;
    case Qt::Key_Down:
        return eskDown;
    default:
        return 0;
    }
}

} // namespace

CXRichEdit::CXRichEdit(IZTRichEditorCalls *editor, QWidget *view, bool richMode)
    : CTagValueEdit(nullptr)
    , m_editor(editor)
    , m_view(view)
    , m_richMode(richMode)
{
    Reset();
    setAcceptDrops(false);
    connect(this, &QTextEdit::selectionChanged, this, [this] { ReportSelection(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_notificationGuard && m_editor)
            m_editor->OnChangeText(GetTomTextLength() == 0);
    });
}

CXRichEdit::~CXRichEdit() = default;

void CXRichEdit::Reset()
{
    m_zoom = 1.0;
    m_cachedFormat = {};
    m_cachedAlign = zt::platform::RichAlign::Left;
    m_cachedValid = false;
    m_notificationGuard = false;
    SetWordWrapMode(false);
    m_skipNextSelectionReport = true;
    m_transparent = false;
    m_lastKey = 0;
    m_protectedChangeStart = -1;
    m_companion = nullptr;
}

bool CXRichEdit::CreateEx(std::uint32_t exStyle, std::uint32_t style, const QRect &rect,
                          QWidget *parent, int id)
{
    if (!CreateSimple(style, rect, parent ? parent : m_view, id))
        return false;
    m_created.start();
    m_transparent = (exStyle & WS_EX_TRANSPARENT) != 0;
    if (m_transparent) {
        viewport()->setAutoFillBackground(false);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    if (m_editor)
        setReadOnly(m_editor->IsReadOnly());
    return true;
}

void CXRichEdit::SetWordWrap(bool wrap)
{
    SetWordWrapMode(wrap);
}

void CXRichEdit::SetCompanion(IZTEditCompanion *companion)
{
    m_companion = companion;
    if (companion)
        companion->Attach(this, m_editor ? m_editor->CompanionValue() : 0);
}

bool CXRichEdit::TagsOn() const
{
    return m_editor && m_editor->AllowsTags();
}

bool CXRichEdit::CompanionActive() const
{
    return m_companion && m_companion->IsActive();
}

// Zoom ---------------------------------------------------------------------------------------

int CXRichEdit::ZoomNumerator(double zoom)
{
    if (std::isnan(zoom) || zoom == 1.0)
        return 0;
    const double n = std::trunc(zoom * 1000 + 0.5);
    // Above 64 (whole thousandths) the control's limit; below 1/64 its smallest zoom. The
    // ratio itself is compared: 0.5 is 500 / 1000, not the 0 of a whole division.
    if (n >= 65000)
        return 63000;
    if (n / 1000 < 1.0 / 64)
        return 16;
    return int(n);
}

void CXRichEdit::SetZoom(double zoom)
{
    const int numerator = ZoomNumerator(zoom);
    if (numerator == 0)
        return;
    m_zoom = zoom;
    m_zoomNumerator = numerator;
    m_zoomDenominator = 1000;
    ApplyZoom();
}

double CXRichEdit::GetZoom() const
{
    return m_zoomDenominator == 0 ? 1.0 : double(m_zoomNumerator) / m_zoomDenominator;
}

void CXRichEdit::ApplyZoom()
{
    // The document is laid out for a device of the zoomed resolution: sizes in points come
    // out scaled while the formats stay as they are.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    const double scale = GetZoom();
    m_zoomDevice = QImage(1, 1, QImage::Format_ARGB32);
    m_zoomDevice.setDotsPerMeterX(int(std::lround(dpiX * scale / 0.0254)));
    m_zoomDevice.setDotsPerMeterY(int(std::lround(dpiY * scale / 0.0254)));
    document()->documentLayout()->setPaintDevice(&m_zoomDevice);
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

// Input --------------------------------------------------------------------------------------

void CXRichEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    m_lastKey = key;
    event->accept();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        if (!DeleteKey(event))
            QTextEdit::keyPressEvent(event);
        PostCaretCheck();
        return;
    }
    const bool readOnly = isReadOnly() || (m_editor && m_editor->IsReadOnly());
    if ((event->modifiers() & Qt::KeypadModifier) && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
        if (!readOnly)
            TypeText(event->text());
        return;
    }
    if (CompanionActive() && (key == Qt::Key_Left || key == Qt::Key_Right))
        return;
    const std::uint32_t special = xreSpecialKeyOf(key, m_richMode);
    if (special != 0 && (m_specialKeys & special) && m_editor && m_editor->OnSpecialKey(special))
        return;
    if (m_companion && m_companion->TakeKeyDown(key))
        return;
    if (event->matches(QKeySequence::Paste)) {
        if (!readOnly)
            Paste();
    } else if (event->matches(QKeySequence::Cut)) {
        if (!readOnly)
            Cut();
    } else if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (event->matches(QKeySequence::Redo)) {
        Redo();
    } else if (key == Qt::Key_Tab) {
        // A tab is no character of an in-place text.
    } else if (const QString text = event->text();
               !text.isEmpty() && text.at(0).isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (m_companion && m_companion->TakeChar(text.at(0)))
            return;
        if (readOnly)
            return;
        QString typed = text;
        if (PlainUnwrapped())
            typed.replace(QChar(u' '), kNoBreakSpace);
        TypeText(typed);
    } else {
        QTextEdit::keyPressEvent(event);
    }
    PostCaretCheck();
}

bool CXRichEdit::DeleteKey(QKeyEvent *event)
{
    const bool readOnly = isReadOnly() || (m_editor && m_editor->IsReadOnly());
    if (readOnly || GetTomTextLength() == 0 || (m_companion && m_companion->TakeKeyDown(event->key())))
        return true;
    return DeleteOverValues(event->key() == Qt::Key_Delete ? ERichEditKey::Delete
                                                           : ERichEditKey::Backspace);
}

void CXRichEdit::mousePressEvent(QMouseEvent *event)
{
    if (CompanionActive() || event->button() == Qt::RightButton)
        return;
    QTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !m_syntheticClick && m_created.isValid() &&
        m_created.elapsed() < xreDoubleClickTime()) {
        // The first click of a double click made the editor; this is its second.
        QCoreApplication::postEvent(
            viewport(), new QMouseEvent(QEvent::MouseButtonDblClick, event->position(),
                                        event->globalPosition(), Qt::LeftButton, Qt::LeftButton,
                                        event->modifiers()));
    }
}

void CXRichEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (CompanionActive())
        return;
    QTextEdit::mouseReleaseEvent(event);
}

void CXRichEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_companion)
        m_companion->OnDoubleClick(event->position().toPoint());
    QTextEdit::mouseDoubleClickEvent(event);
}

void CXRichEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_editor)
        m_editor->OnContextMenu(event->globalPos());
    event->accept();
}

// Notifications ------------------------------------------------------------------------------

void CXRichEdit::OnRequestResize(const QRect &requested)
{
    CTagValueEdit::OnRequestResize(requested);
    if (!m_notificationGuard && m_editor)
        m_editor->OnRequestResize(requested, this);
}

void CXRichEdit::ReportSelection()
{
    if (m_notificationGuard)
        return;
    if (CompanionActive()) {
        if (textCursor().selectionStart() != 0 || textCursor().selectionEnd() != GetTomTextLength())
            selectAll();
        return;
    }
    zt::platform::RichFormat format = zt::platform::RichFormat::of(textCursor().charFormat());
    format.charSet = 0;
    const zt::platform::RichAlign align =
        zt::platform::richAlignOf(int(textCursor().blockFormat().alignment()));
    if (m_cachedValid && format == m_cachedFormat && align == m_cachedAlign)
        return;
    m_cachedFormat = format;
    m_cachedAlign = align;
    m_cachedValid = true;
    if (!m_skipNextSelectionReport && m_editor)
        m_editor->OnSelectionFormat(true);
    m_skipNextSelectionReport = false;
}

void CXRichEdit::PostCaretCheck()
{
    QMetaObject::invokeMethod(this, [this] { CheckCaret(); }, Qt::QueuedConnection);
}

void CXRichEdit::CheckCaret()
{
    QWidget *parent = parentWidget();
    if (!parent || !m_editor)
        return;
    QPoint point = viewport()->mapTo(parent, cursorRect().topLeft());
    const QRect area = parent->rect().adjusted(5, 0, -5, -5);
    double points = textCursor().charFormat().fontPointSize();
    if (points <= 0)
        points = document()->defaultFont().pointSizeF();
    if (points > 0) {
        const int line = int(m_zoom * points + 0.5) + 5;
        if (point.y() + line > area.bottom())
            point.ry() += line;
    }
    if (!area.contains(point))
        m_editor->OnEditorOutOfView(point);
}

} // namespace kvx
