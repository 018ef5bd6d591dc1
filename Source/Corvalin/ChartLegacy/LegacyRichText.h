#pragma once

// The narrow texts of an older chart file made wide: a run of bytes in the code page of its
// character set, and a whole text with its formatting runs (fonts from a byte position on, and
// font style, colour and size from one) built as rich text by the host's builder, as the
// subtitles and the drawings' texts are.

#include "Corvalin/ChartLegacy/LegacyValues.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {
class CDataUnknown;
class CTextStyle;
class XRichText;
} // namespace kvx

namespace ZTX {

class CLegacyAccumulators;
class CReader;

/// `bytes` in the code page of character set `charSet` (the ANSI code page when this system
/// knows no code page of it).
QString LegacyWideText(QByteArrayView bytes, std::uint8_t charSet);

/// `text` built by `builder` over the whole-text look `base`: the runs of `fontRuns` (id 2,
/// fonts of the read's font table; runs from the text's end on dropped) each set the font from
/// their byte position on, `attributeRuns` (ids 1, 3 and 9) the font style, colour or size.
/// The builder's resulting look goes into `builtStyle`; the rich text is the answer.
QString LegacyBuildRichText(const CReader &reader, kvx::XRichText &builder, const QByteArray &text,
                            std::vector<CLegacyAttribute> &fontRuns,
                            const std::vector<CLegacyAttribute> &attributeRuns,
                            const kvx::CTextStyle &base, kvx::CTextStyle &builtStyle);

/// One attribute record of a text with formatting runs: a whole-text one (run 0) goes into the
/// look `collected` (ids 5 and the name format belong to texts of other kinds and change
/// nothing); a run is kept in `fontRuns` (a font the read's font table holds) or in
/// `attributeRuns` (font style, colour, size); any other run is dropped.
void LegacyTakeTextAttribute(CReader &reader, const CLegacyAttribute &attribute,
                             CLegacyAccumulators &collected,
                             std::vector<CLegacyAttribute> &fontRuns,
                             std::vector<CLegacyAttribute> &attributeRuns);

/// The pending text of `target` (a subtitle or a drawing; none: nothing is set) built as rich
/// text over the target's own look with the runs read, the look collected set on it by command,
/// then the text; the text, its runs and the collected text look are emptied for the next one.
void LegacyCommitRichText(CReader &reader, kvx::CDataUnknown *target, QByteArray &text,
                          std::vector<CLegacyAttribute> &fontRuns,
                          std::vector<CLegacyAttribute> &attributeRuns,
                          CLegacyAccumulators &collected);

} // namespace ZTX
