#include "Panovex/Printing/PrintRangeEdit.h"

#include <QtGui/QKeyEvent>

#include <climits>

namespace kvx {

namespace {

enum class ERangeClass { Digit, Comma, Dash, Other };

ERangeClass rangeClassOf(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return ERangeClass::Digit;
    if (c == QLatin1Char(','))
        return ERangeClass::Comma;
    if (c == QLatin1Char('-'))
        return ERangeClass::Dash;
    return ERangeClass::Other;
}

/// The editing keys typing lets through besides the range's own characters: copy,
/// backspace, paste, cut and undo.
bool rangeEditingCode(char16_t code)
{
    return code == 3 || code == 8 || code == 22 || code == 24 || code == 26;
}

} // namespace

CPrintRangeEdit::CPrintRangeEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

bool CPrintRangeEdit::ParseRange(const QString &text, std::vector<int> *pages)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QString marked = trimmed + QLatin1Char('-'); // the end mark
    const qsizetype endMark = marked.size() - 1;
    std::vector<int> list;
    ERangeClass previous = ERangeClass::Dash;
    qsizetype numberStart = 0;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const ERangeClass current = rangeClassOf(marked.at(i));
        switch (current) {
        case ERangeClass::Other:
            return false;
        case ERangeClass::Digit:
            if (previous != ERangeClass::Digit)
                numberStart = i;
            break;
        case ERangeClass::Comma:
        case ERangeClass::Dash:
            if (previous == ERangeClass::Digit) {
                long long value = 0;
                for (qsizetype k = numberStart; k < i; ++k) {
                    value = value * 10 + (marked.at(k).unicode() - u'0');
                    if (value >= INT_MAX)
                        return false;
                }
                if (value == 0)
                    return false;
                list.push_back(int(value));
                if (current == ERangeClass::Dash && i != endMark)
                    list.push_back(-1);
            } else if (current == ERangeClass::Comma || i != endMark) {
                return false;
            }
            break;
        }
        previous = current;
    }
    if (pages)
        *pages = std::move(list);
    return true;
}

QString CPrintRangeEdit::RangeText(const std::vector<int> &pages)
{
    QString out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i] == -1) {
            out += QLatin1Char('-');
            continue;
        }
        if (i != 0 && pages[i - 1] != -1)
            out += QLatin1Char(',');
        out += QString::number(pages[i]);
    }
    return out;
}

bool CPrintRangeEdit::GetPageList(std::vector<int> &pages) const
{
    pages.clear();
    return ParseRange(text(), &pages);
}

void CPrintRangeEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    bool through = typed.isEmpty(); // moves and other keys that type nothing
    if (!through && typed.size() == 1) {
        const QChar c = typed.at(0);
        through = rangeClassOf(c) != ERangeClass::Other || rangeEditingCode(c.unicode()) ||
                  c.unicode() == 127; // delete
    }
    if (!through) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kvx
