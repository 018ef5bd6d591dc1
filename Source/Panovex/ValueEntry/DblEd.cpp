#include "Panovex/ValueEntry/DblEd.h"

#include "Panovex/ValueEntry/DblEdValidator.h"
#include "Platform/Locale/Locale.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>

namespace kvx {

namespace {

/// The longest decimal separator kept.
constexpr qsizetype kDblEdSeparatorMax = 3;

CDblEd::Beeper &dblEdBeeper()
{
    static CDblEd::Beeper beeper;
    return beeper;
}

void dblEdBeep()
{
    if (const CDblEd::Beeper &beeper = dblEdBeeper())
        beeper();
    else
        QApplication::beep();
}

/// The character a keystroke stands for: the editing shortcuts as their control characters,
/// Backspace as 8, a typed character as itself; a null character for a key that types nothing
/// (moving the caret, Delete, Enter, Escape, Tab), which is not checked.
QChar dblEdCharacterOf(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        return QChar(3);
    if (event->matches(QKeySequence::Paste))
        return QChar(22);
    if (event->matches(QKeySequence::Cut))
        return QChar(24);
    if (event->matches(QKeySequence::Undo))
        return QChar(26);
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QChar();
    default:
        break;
    }
    const QString text = event->text();
    return text.isEmpty() ? QChar() : text.front();
}

/// Where a selection position of the text goes when the separator run [runStart, runEnd) is
/// replaced by the whole separator (`grow` characters longer); `length` is the new text's.
int dblEdMovedPosition(int position, int runStart, int runEnd, int grow, int length,
                       bool selectionStart, bool somethingSelected, int separatorLength)
{
    if (position > length)
        return length;
    if (position > runStart && position < runEnd)
        return selectionStart && somethingSelected ? runStart + separatorLength : runStart;
    if (position >= runEnd)
        return position + grow;
    return position;
}

} // namespace

bool CDblEd::s_checking = false;

CDblEd::CDblEd(QWidget *parent)
    : CSpinEdit(parent)
{
    using namespace zt::platform;
    SetUp(localeInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL),
          localeInfo(LOCALE_USER_DEFAULT, LOCALE_INEGNUMBER).toInt());
}

CDblEd::CDblEd(const QString &decimalSeparator, int negativeOrder, QWidget *parent)
    : CSpinEdit(parent)
{
    SetUp(decimalSeparator, negativeOrder);
}

CDblEd::~CDblEd() = default;

void CDblEd::SetUp(const QString &decimalSeparator, int negativeOrder)
{
    m_parser.SetFormat(decimalSeparator.left(kDblEdSeparatorMax), u"", u"-", negativeOrder);
    m_decimalSeparator = m_parser.decimalSeparator();
    m_validator = new CDblEdValidator(*this, this);
    setValidator(m_validator);
    connect(this, &QLineEdit::inputRejected, this, [this] { OnInputRejected(); });
}

void CDblEd::OnInputRejected()
{
    // The edit's own writing and its keystrokes are not the user's other roads.
    if (!m_writing && !s_checking)
        dblEdBeep();
}

CDblEd::Beeper CDblEd::SetBeeper(Beeper beeper)
{
    Beeper former = std::move(dblEdBeeper());
    dblEdBeeper() = std::move(beeper);
    return former;
}

double CDblEd::GetValue() const
{
    double value = 0.0;
    if (!zt::isParseSuccess(m_parser.ParseLoose(CompletedText(text()), value)))
        return 0.0;
    return value;
}

void CDblEd::SetValue(const double &value)
{
    SetText(m_unit.Round(value, 8));
}

void CDblEd::SetText(const QString &text)
{
    QString written = text;
    written.replace(QLatin1Char('.'), m_decimalSeparator);
    const QScopedValueRollback<bool> writing(m_writing, true);
    setText(written);
}

void CDblEd::setTxtUnit(QWidget *parent, unsigned id)
{
    if (!parent)
        return;
    QWidget *child = parent->findChild<QWidget *>(QString::number(id));
    if (!child)
        return;
    child->setProperty("text", QStringLiteral("[%1]").arg(m_unit.GetShortString()));
}

bool CDblEd::PassesFirstTest(QChar character) const
{
    if (character.isDigit() && character.unicode() < 0x80)
        return true;
    switch (character.unicode()) {
    case 3:
    case 8:
    case 22:
    case 24:
    case 26:
    case '/':
    case '-':
    case ' ':
        return true;
    case '.':
        if (m_dateFormat)
            return true;
        break;
    default:
        break;
    }
    return m_decimalSeparator.contains(character);
}

void CDblEd::keyPressEvent(QKeyEvent *event)
{
    const QChar character = dblEdCharacterOf(event);
    if (m_simpleEdit || character.isNull()) {
        CSpinEdit::keyPressEvent(event);
        return;
    }
    if (s_checking) {
        event->accept();
        return;
    }
    s_checking = true;
    const QString before = text();
    const int anchor = hasSelectedText() ? (cursorPosition() == selectionStart() ? selectionEnd()
                                                                                 : selectionStart())
                                         : cursorPosition();
    const int caret = cursorPosition();

    bool accepted = false;
    if (PassesFirstTest(character)) {
        {
            // The keystroke is checked here, with its own putting back and beep.
            const bool former = m_validator->SetStandingAside(true);
            CSpinEdit::keyPressEvent(event);
            m_validator->SetStandingAside(former);
        }
        // A pasted text (Ctrl+V) must be one the edit allows, with the date-format flag too.
        if (CheckStringValid() || (m_dateFormat && IsAllowedText(text()))) {
            accepted = true;
        } else {
            const QScopedValueRollback<bool> writing(m_writing, true);
            setText(before);
            setSelection(anchor, caret - anchor);
        }
    }
    event->accept();
    if (!accepted)
        dblEdBeep();
    s_checking = false;
}

bool CDblEd::PartialSeparatorRun(const QString &text, int &runStart, int &runLength) const
{
    const int separatorLength = int(m_decimalSeparator.size());
    if (separatorLength <= 1)
        return false;
    runStart = -1;
    for (int i = 0; i < text.size() && runStart < 0; ++i)
        if (m_decimalSeparator.contains(text[i]))
            runStart = i;
    if (runStart < 0)
        return false;
    qsizetype at = m_decimalSeparator.indexOf(text[runStart]);
    runLength = 1;
    while (at < separatorLength - 1 && runStart + runLength < text.size()) {
        const qsizetype next = m_decimalSeparator.indexOf(text[runStart + runLength], at);
        if (next < 0)
            break;
        at = next;
        ++runLength;
    }
    return runLength < separatorLength;
}

QString CDblEd::CompletedText(const QString &text) const
{
    int runStart = 0;
    int runLength = 0;
    if (!PartialSeparatorRun(text, runStart, runLength))
        return text;
    QString completed = text;
    completed.replace(runStart, runLength, m_decimalSeparator);
    return completed;
}

bool CDblEd::ReadsAsAllowedNumber(const QString &text) const
{
    // An empty text stands for 0.
    if (text.isEmpty())
        return true;
    double value = 0.0;
    if (!zt::isParseSuccess(m_parser.ParseLoose(CompletedText(text), value)))
        return false;
    return value >= 0 || IsEnableMinus() != 0;
}

bool CDblEd::IsAllowedText(const QString &text) const
{
    if (m_simpleEdit || ReadsAsAllowedNumber(text))
        return true;
    if (!m_dateFormat)
        return false;
    // A date being typed need not read as a number, but holds only what may be typed.
    for (QChar character : text)
        if (!PassesFirstTest(character) || character.unicode() < 0x20)
            return false;
    return true;
}

bool CDblEd::CheckStringValid()
{
    const QString current = text();
    const int separatorLength = int(m_decimalSeparator.size());
    int runStart = -1;
    int runLength = 0;
    const bool completed = PartialSeparatorRun(current, runStart, runLength);
    const QString checked = completed ? CompletedText(current) : current;
    if (!ReadsAsAllowedNumber(checked))
        return false;

    if (completed) {
        const bool selected = hasSelectedText();
        int start = selected ? selectionStart() : cursorPosition();
        int end = selected ? selectionEnd() : cursorPosition();
        const int runEnd = runStart + runLength;
        const int grow = separatorLength - runLength;
        const int length = int(checked.size());
        start = dblEdMovedPosition(start, runStart, runEnd, grow, length, true, selected,
                                   separatorLength);
        end = selected ? dblEdMovedPosition(end, runStart, runEnd, grow, length, false, selected,
                                            separatorLength)
                       : start;
        const QScopedValueRollback<bool> writing(m_writing, true);
        setText(checked);
        setSelection(start, end - start);
        if (!selected)
            setCursorPosition(start);
    }
    return true;
}

} // namespace kvx
