#pragma once
// CConstiStr: a view of UTF-16 characters that it does not own (a pointer and a length), the
// command-line reader's word. Comparisons and character reads ignore case.

#include <QtCore/QString>

namespace kvx {

class CConstiStr
{
public:
    CConstiStr() = default;
    CConstiStr(const QChar *text, qsizetype length) { Assign(text, length); }

    /// Views `length` characters from `text`; a negative length runs up to the terminator.
    void Assign(const QChar *text, qsizetype length);

    QString ToString() const { return QString(m_text, m_length); }
    const QChar *Data() const { return m_text; }
    qsizetype Length() const { return m_length; }
    bool IsEmpty() const { return m_length <= 0; }

    /// The character at `index`, lower-cased; a null character past the end.
    QChar At(qsizetype index) const;
    /// One character on; nothing at the end.
    void Advance();
    /// `count` characters on, no further than the end.
    void Advance(qsizetype count);
    /// The first `count` characters (all of them when there are fewer).
    QString Left(qsizetype count) const;
    /// Whether the view holds exactly `keyword` (ASCII), case ignored.
    bool EqualsNoCase(const char *keyword) const;

private:
    const QChar *m_text = nullptr;
    qsizetype m_length = 0;
};

} // namespace kvx
