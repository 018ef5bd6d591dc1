#pragma once

// The bytes a pass of the section reader hands the parser, and where a piece of what the
// parser took lies in them.

#include "Platform/Xml/XmlFirstError_p.h"

#include <QtCore/QByteArray>

#include <libxml/xmlstring.h>

#include <utility>
#include <vector>

namespace zt::platform::xml_detail {

/// The name of the one encoding the pass decodes itself, as the chart writer declares it.
inline constexpr char sectionWindows1252Name[] = "windows-1252";

/// The bytes a pass has yet to hand the parser, decoded from windows-1252 into UTF-8 on the
/// way when `decode` is set. libxml2 2.9 would convert them through iconv, byte by byte; the
/// table here gives the same characters and stops at the same bytes (those it defines none
/// for), with the message libxml2 gives there.
struct XmlSectionBytes
{
    const char *at = nullptr;
    const char *end = nullptr;
    /// Where the bytes go on once `end` is reached (the second pass's jump to the section).
    const char *resume = nullptr;
    const char *resumeEnd = nullptr;
    bool decode = false;
    bool undecodable = false;
    XmlFirstError *first = nullptr;
    /// Kept while decoding for a pass with a sink: after each character that decodes to more
    /// than one byte, the offset past it in what the parser took and how many bytes the
    /// decoding has added up to there. Past `shiftLimit` entries they stop (`shiftsEnd` the
    /// offset from which none are known).
    bool keepShifts = false;
    std::vector<std::pair<qsizetype, qsizetype>> shifts;
    qsizetype produced = 0;
    qsizetype added = 0;
    qsizetype shiftsEnd = -1;
    /// Asked before each piece is handed on (with `proceedData`): false ends the bytes there.
    bool (*proceed)(void *) = nullptr;
    void *proceedData = nullptr;
};

/// Whether `bytes` open with the chart writer's declaration of windows-1252 (the name in any
/// case).
bool sectionDeclaresWindows1252(const QByteArray &bytes);

/// Where in windows-1252 `bytes` (when `decoded`, else in the bytes themselves) the character
/// begins that begins `offset` bytes into their UTF-8; -1 where none does.
qsizetype sectionSourceOffset(const QByteArray &bytes, bool decoded, qsizetype offset);

/// libxml2's read callback over an XmlSectionBytes (`source`).
int sectionBytesRead(void *source, char *buffer, int length);

/// Where `size` bytes at `data`, which lie `stream` bytes into what the parser took from
/// `bytes` with no conversion of its own, lie in the bytes themselves: the same offset, or
/// where the pass decodes, ASCII (decoded as themselves) at a known shift; -1 otherwise.
qsizetype sectionBytesOffset(const XmlSectionBytes &bytes, qsizetype stream, const xmlChar *data,
                             qsizetype size);

} // namespace zt::platform::xml_detail
