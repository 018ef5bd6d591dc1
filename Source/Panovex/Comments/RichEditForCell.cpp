#include "Panovex/Comments/RichEditForCell.h"

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Comments/CommentFontRunner.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Comments/CommentControlNew.h"
#include "Panovex/Comments/CommentTexts.h"
#include "Panovex/Comments/ExtGridCellRichEdit.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QMenu>

namespace kvx {
namespace {

constexpr std::int32_t kOwnMembers = CTextStyle::mWordWrap | CTextStyle::mAlignment;
constexpr std::uint32_t kCharMask = 0xF800003F;

QByteArray clipboardRtf(const QMimeData &data)
{
    for (const char *name : {"text/rtf", "application/rtf", "text/richtext"})
        if (data.hasFormat(QLatin1String(name)))
            return data.data(QLatin1String(name));
    return {};
}

/// The horizontal alignment bits of a text style for a paragraph's Qt alignment.
std::uint8_t horizontalBits(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return CTextStyle::alignCenter;
    if (alignment & Qt::AlignRight)
        return CTextStyle::alignRight;
    return CTextStyle::alignLeft;
}

} // namespace

CRichEditForCell::CRichEditForCell(CCommentControlNew &grid)
    : CAuxRichEditWnd(nullptr)
    , m_grid(grid)
{
    CreateSimple(0x44, QRect(0, 0, 10, 10), grid.viewport(), 0);
    setObjectName(QStringLiteral("CommentCellEditor"));
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(true);
    setDefaultFont();
    hide();
}

CRichEditForCell::~CRichEditForCell() = default;

void CRichEditForCell::setDefaultFont()
{
    CTextStyle style(CTextStyle::AllMembers);
    ReadRichFormat(style, false);
    style.SetFaceName(QStringLiteral("Verdana"));
    style.m_font.lfHeight = -8;
    style.m_font.lfWeight = 400;
    style.m_members |= CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mWeight;
    style.m_members &= ~kOwnMembers;
    ApplyRichFormat(style, false);
}

void CRichEditForCell::ReadRichFormat(CTextStyle &style, bool selection)
{
    QTextCursor at = textCursor();
    CRichCharFormat cf;
    cf.mask = kCharMask;
    if (selection && at.hasSelection()) {
        QTextCursor probe(document());
        probe.setPosition(at.selectionStart() + 1);
        cf.format = zt::platform::RichFormat::of(probe.charFormat());
    } else {
        QTextCharFormat format = selection ? currentCharFormat() : QTextCharFormat();
        if (!selection)
            format.setFont(document()->defaultFont());
        cf.format = zt::platform::RichFormat::of(format);
    }
    CRichParaFormat pf;
    pf.hasAlignment = true;
    pf.alignment = zt::platform::richAlignOf(int(at.blockFormat().alignment()));
    const std::int32_t asked = style.m_members ? style.m_members : CTextStyle::AllMembers;
    style.m_members = asked;
    CRichHelper::CharFormatToStyle(pf, cf, style);
    if (asked & CTextStyle::mAlignment)
        style.m_alignment = horizontalBits(at.blockFormat().alignment());
    if ((m_ownMembers & CTextStyle::mWordWrap) && (asked & CTextStyle::mWordWrap))
        style.m_wordWrap = m_wordWrapValue;
    if ((m_ownMembers & CTextStyle::mAlignment) && (asked & CTextStyle::mAlignment))
        style.m_alignment = std::uint8_t((style.m_alignment & ~CTextStyle::alignVertMask) |
                                         m_verticalAlignment);
    style.m_members = asked;
}

void CRichEditForCell::ApplyRichFormat(const CTextStyle &style, bool selection)
{
    CRichCharFormat cf;
    CRichParaFormat pf;
    CRichHelper::StyleToCharFormat(style, cf, pf);
    if (cf.mask != 0) {
        if (selection) {
            const QTextCursor at = textCursor();
            if (at.hasSelection())
                ApplyCharFormat(cf, at.selectionStart(), at.selectionEnd());
            else {
                zt::platform::RichFormat settings = zt::platform::RichFormat::of(currentCharFormat());
                cf.MergeInto(settings);
                QTextCharFormat format = currentCharFormat();
                settings.applyTo(format);
                setCurrentCharFormat(format);
            }
        } else {
            zt::platform::RichFormat settings =
                zt::platform::RichFormat::of(QTextCharFormat());
            QTextCharFormat base;
            base.setFont(document()->defaultFont());
            settings = zt::platform::RichFormat::of(base);
            cf.MergeInto(settings);
            QTextCharFormat format;
            settings.applyTo(format);
            document()->setDefaultFont(format.font());
            setCurrentCharFormat(format);
        }
    }
    if (pf.hasAlignment && (style.m_members & CTextStyle::mAlignment)) {
        const QTextCursor kept = textCursor();
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setAlignment(Qt::Alignment(zt::platform::qtAlignmentOf(pf.alignment)));
        all.mergeBlockFormat(block);
        setTextCursor(kept);
    }
    if (style.m_members & CTextStyle::mWordWrap) {
        m_wordWrapValue = style.m_wordWrap;
        m_ownMembers |= CTextStyle::mWordWrap;
    }
    if (style.m_members & CTextStyle::mAlignment) {
        m_verticalAlignment = std::uint8_t(style.m_alignment & CTextStyle::alignVertMask);
        m_ownMembers |= CTextStyle::mAlignment;
    }
}

void CRichEditForCell::ShowCommentEditor(CExtGridCellRichEdit *cell, const QRect &rect)
{
    m_cell = cell;
    if (!cell)
        return;
    CTextStyle style(CTextStyle::AllMembers);
    m_ownMembers = 0;
    if (cell->GetTextStyle(style)) {
        ApplyRichFormat(style, false);
    }
    if (cell->HasReadableRtf())
        SetRTFText(cell->Rtf());
    else
        SetText(cell->Text());
    document()->setModified(false);
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
    setGeometry(rect.adjusted(1, 1, -1, -1));
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
}

void CRichEditForCell::CloseCommentEditor(bool store)
{
    if (!m_cell || m_closing)
        return;
    m_closing = true;
    CExtGridCellRichEdit *cell = m_cell;
    m_cell = nullptr;
    QString rtf;
    GetRTFText2(rtf);
    // Closed from the keyboard (Escape): the keys go back to the grid, so that the user's
    // next keys (Ctrl+Z among them) reach the window again.
    const bool hadFocus = hasFocus();
    hide();
    m_contextMenuOpen = false;
    if (hadFocus)
        m_grid.setFocus(Qt::OtherFocusReason);
    if (store)
        cell->StoreCommentText(rtf);
    m_closing = false;
}

bool CRichEditForCell::OnCommand(unsigned id)
{
    switch (id) {
    case kCutCommand:
        cut();
        return true;
    case kCopyCommand:
        copy();
        return true;
    case kPasteCommand:
        PasteSimplified();
        return true;
    case kFontCommand:
        RunFontSheet();
        return true;
    default:
        return false;
    }
}

void CRichEditForCell::PasteSimplified()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data)
        insertFromMimeData(data);
}

void CRichEditForCell::insertFromMimeData(const QMimeData *source)
{
    if (!source)
        return;
    QString rtf = QString::fromLatin1(clipboardRtf(*source));
    if (rtf.isEmpty() && source->hasHtml()) {
        // Another program's formatted text: read into a scratch edit and taken as RTF.
        CAuxRichEditWnd scratch;
        scratch.setHtml(source->html());
        scratch.GetRTFText2(rtf);
    }
    const Qt::Alignment alignment = textCursor().blockFormat().alignment();
    if (!rtf.isEmpty() &&
        CRichHelper::GetSimplifiedRTFText(
            rtf, true, std::uint16_t(zt::platform::richAlignOf(int(alignment))))) {
        CAuxRichEditWnd scratch;
        scratch.SetRTFText(rtf);
        QTextCursor from(scratch.document());
        from.select(QTextCursor::Document);
        QTextDocumentFragment fragment = from.selection();
        QTextCursor at = textCursor();
        at.insertFragment(fragment);
        QTextBlockFormat block;
        block.setAlignment(alignment);
        at.mergeBlockFormat(block);
        setTextCursor(at);
        return;
    }
    if (source->hasText())
        textCursor().insertText(source->text());
}

void CRichEditForCell::RunFontSheet()
{
    CCommentPanel *panel = m_grid.Panel();
    if (!panel || !m_cell)
        return;
    m_contextMenuOpen = true;
    // The selection's look as a text-style property; the sheet's changes come back through
    // the list's sink one by one, each set on the selection at once.
    XPropAuto<CTextStyleProp> style(0);
    ReadRichFormat(style, true);
    CTextStyle initial(style);
    struct SSelection final : ICommentFontTarget
    {
        explicit SSelection(CRichEditForCell &editor)
            : editor(editor)
        {}
        void ApplyCommentFont(const CTextStyle &change) override
        {
            CTextStyle font(change);
            // The sheet sets the font; the cell's own word wrap and alignment stay.
            font.m_members &= ~(CTextStyle::mWordWrap | CTextStyle::mAlignment);
            editor.ApplyRichFormat(font, true);
        }
        CRichEditForCell &editor;
    } selection(*this);
    if (!RunCommentFont(*panel, style, selection)) {
        // Cancelled: the selection's look as it was before the sheet.
        initial.m_members &= ~(CTextStyle::mWordWrap | CTextStyle::mAlignment);
        ApplyRichFormat(initial, true);
    }
    m_contextMenuOpen = false;
    if (m_cell)
        setFocus(Qt::OtherFocusReason);
}

void CRichEditForCell::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_grid.EndCommentEditing();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteSimplified();
        event->accept();
        return;
    }
    CAuxRichEditWnd::keyPressEvent(event);
}

void CRichEditForCell::focusInEvent(QFocusEvent *event)
{
    m_contextMenuOpen = false;
    CAuxRichEditWnd::focusInEvent(event);
}

void CRichEditForCell::focusOutEvent(QFocusEvent *event)
{
    CAuxRichEditWnd::focusOutEvent(event);
    if (!m_contextMenuOpen && m_cell && event->reason() != Qt::PopupFocusReason &&
        event->reason() != Qt::ActiveWindowFocusReason)
        m_grid.EndCommentEditing();
}

void CRichEditForCell::mousePressEvent(QMouseEvent *event)
{
    CAuxRichEditWnd::mousePressEvent(event);
    // Every click inside the cell is the cell's: the text edit passes the buttons it does not
    // use (the right one, which opens the cell's menu) on, and the grid below would close the
    // cell for them.
    event->accept();
}

void CRichEditForCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_contextMenuOpen = false;
    CAuxRichEditWnd::mouseReleaseEvent(event);
    event->accept();
}

void CRichEditForCell::contextMenuEvent(QContextMenuEvent *event)
{
    m_contextMenuOpen = true;
    QMenu menu(this);
    menu.setObjectName(QString::number(kContextMenuId));
    const std::pair<unsigned, unsigned> items[] = {{kCutCommand, nmCommentText::kCut},
                                                   {kCopyCommand, nmCommentText::kCopy},
                                                   {kPasteCommand, nmCommentText::kPaste},
                                                   {kFontCommand, nmCommentText::kFont}};
    for (const auto &[command, text] : items) {
        QAction *action = menu.addAction(commentString(text).section(QLatin1Char('\t'), 0, 0));
        action->setData(command);
    }
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen)
        OnCommand(chosen->data().toUInt());
    m_contextMenuOpen = false;
    if (m_cell)
        setFocus(Qt::OtherFocusReason);
}

} // namespace kvx
