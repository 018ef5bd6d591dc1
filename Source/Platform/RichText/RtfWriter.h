#pragma once
// RtfWriter stands for the rich edit control's RTF output (EM_STREAMOUT with SF_RTF): the
// text of a document with the settings RtfReader reads (fonts with their character sets,
// sizes, bold, italic, underline, strike-out, protection, colours, paragraph alignment, \par
// and \line). Every character that is not printable ASCII is written as \uN with one "?" for
// readers without Unicode, so the output is pure ASCII. What RtfReader reads from the output
// is the same text in the same runs (RichRuns.h).

#include <QtCore/QByteArray>

class QTextDocument;

namespace zt::platform {

class RtfWriter
{
public:
    static QByteArray write(const QTextDocument &document);
};

} // namespace zt::platform
