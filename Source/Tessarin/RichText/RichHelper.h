#pragma once

// CRichHelper: rich text (RTF) measured, drawn at any scale, converted to and from plain text
// and text styles, taken apart into runs, and the auto-text tags inside it found, exposed and
// formatted. Every operation works on one of the calling thread's two auxiliary edits (one
// that never wraps, one that wraps at its width), loading its own content first; the edits
// live until ReleaseRichEdit on their thread or the thread's end. RTF travels in strings of
// one byte per code unit; an empty string is an empty text.
//
// A tag marked inside an editing control carries its tag in the kerning, (tag + 1) x 1000 plus
// a serial number, and its format code in the character spacing.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Gdi/Geometry.h"
#include "Tessarin/AutoText/AutoTextTag.h"
#include "Tessarin/RichText/RichCharFormat.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace zt::gfx {
class Canvas;
class GdiDc;
}

namespace kvx {

class CAuxRichEdit;
class CHFExpansion;
class CHFTarget;
class CHFTargetList;
class CShadowStyle;
class XChSubChart;

/// One run of uniformly formatted text; `isProtected` marks an auto-text tag.
struct CRichRange
{
    CTextStyle style{0};
    long first = 0;
    long last = 0; ///< after the last character
    bool isProtected = false;
};

/// One piece of a header or footer for publishing: a tag's value or a run of text.
struct CHFTag
{
    QString text;
    CTextStyle style{0};
    int tag = -1; ///< -1: ordinary text
};

class CRichHelper
{
public:
    /// One tag occurrence or marked range.
    struct CHARRANGEEX
    {
        long cpMin = 0;
        long cpMax = 0;
        std::uint16_t kerning = 0;
        std::int16_t spacing = 0;
    };

    static std::uint16_t GetKerningByTag(EAutoTextTag tag)
    {
        return static_cast<std::uint16_t>((tag + 1) * 1000);
    }
    static EAutoTextTag GetTagByKerning(std::uint16_t kerning)
    {
        return static_cast<EAutoTextTag>(kerning / 1000 - 1);
    }
    static std::uint16_t GetSpacingByFormat(std::int16_t format)
    {
        return static_cast<std::uint16_t>(format);
    }
    static std::int16_t GetFormatBySpacing(std::uint16_t spacing)
    {
        return static_cast<std::int16_t>(spacing);
    }
    /// Turns every "\'01" escape of rich text into the character U+0001.
    static void ConvertTagFromRTF(QString &text)
    {
        text.replace(QStringLiteral("\\'01"), QString(QChar(0x0001)));
    }

    // The calling thread's edits
    static CAuxRichEdit &GetAuxiliaryRichWnd(bool wordWrap);
    /// The thread's edit without word wrap as it is; null when the thread has none.
    static CAuxRichEdit *GetCurrentAuxiliaryRichWnd();
    /// Frees both edits of the calling thread.
    static void ReleaseRichEdit();

    // Formats
    static void StyleToCharFormat(const CTextStyle &style, CRichCharFormat &cf,
                                  CRichParaFormat &pf);
    /// Updates `style` from the formats, filtered by the style's members (all when 0).
    static void CharFormatToStyle(const CRichParaFormat &pf, const CRichCharFormat &cf,
                                  CTextStyle &style);
    static void GetDefaultCharFormat(CRichCharFormat &cf) { cf = CRichCharFormat::Default(); }
    static bool IsSameCharFormat(const CRichCharFormat &a, const CRichCharFormat &b);

    // Measuring and drawing
    /// The size in pixels the text asks for at the screen resolution within `available`
    /// (its width is where a word-wrapped text wraps, raised to its widest word); false for
    /// an empty text, `size` untouched.
    static bool GetRTFSize(const CTextStyle &style, const QString &rtf,
                           zt::platform::Size available, zt::platform::Size &size,
                           int *lineCount = nullptr);
    /// The width in pixels of the widest word of the edit without word wrap.
    static int GetMaxWordLength();
    /// Draws the text into `rect` (world units: inches, or pixels when `rectInPixels`);
    /// `zoom` scales the shadow only. Through a metafile, the text is laid out at the screen
    /// resolution and every piece of every line placed from that layout, so it breaks its
    /// lines alike at every zoom. Otherwise (a rectangle in inches) it is laid out at the
    /// resolution it lands at on the device (the device's times the graphics' scale, the
    /// view's zoom): its lines break as they do at that resolution.
    static void DrawRTFText(zt::gfx::Canvas *graphics, const CTextStyle &style, const QString &rtf,
                            const CDRect &rect, double zoom, bool throughMetafile,
                            const CShadowStyle *shadow, bool rectInPixels);
    /// Draws the text on a device context into `rect` (its logical units), laid out as on the
    /// screen and placed in proportion on the context's device.
    static void DrawRTFText(zt::gfx::GdiDc *dc, bool wordWrap, const QString &rtf,
                            const zt::platform::Rect &rect);
    /// Draws the shadow copies of what `edit` holds into `rect` (world units of `graphics`,
    /// inches or pixels), laid out as the edit lays it out: one copy at the offset for a drop
    /// shadow, one a device pixel apart (at `zoom`) for the others, the highlight's copies the
    /// other way for raised and sunken ones.
    static void DrawRTFShadow(CAuxRichEdit &edit, zt::gfx::Canvas &graphics, const CDRect &rect,
                              const CShadowStyle &shadow, double zoom, bool rectInPixels);
    /// Turns a rectangle in absolute units (inches) into device pixels in place: moved by the
    /// translation of the graphics' world transform (its scale not applied), then times the
    /// resolution of the reference when `useReference` (the screen's without one), else of
    /// the graphics.
    static void ABStoLP(const zt::gfx::Canvas *graphics, CDRect &rect, bool useReference,
                        const zt::gfx::GdiDc *reference);
    /// The formatting rectangle in twips of a pixel rectangle at a resolution: the rich edit
    /// control's rounding and its insets of 4 twips left and right.
    static zt::platform::Rect FormatRectTwips(const zt::platform::Rect &pixels, double dpiX,
                                              double dpiY);

    // Conversions
    static void ConvertRTFToText(QString &text);
    static void ConvertTextToRTF(QString &text, const CTextStyle &style);
    static void ConcatenateRTF(const QString &first, const QString &second, QString &result);
    /// Keeps only letters, digits, spaces and punctuation with the simple character formats
    /// (sizes in whole points); false, `rtf` unchanged, when no text is left.
    static bool GetSimplifiedRTFText(QString &rtf, bool setAlignment, std::uint16_t alignment);
    /// Turns the soft line breaks of a word-wrapped text into hard ones and drops the spaces
    /// before a paragraph end; false, `rtf` unchanged, without word wrap or text.
    static bool PrepareRTFTextForPublish(const CTextStyle &style, QString &rtf,
                                         zt::platform::Size available);

    // Runs
    /// Appends the runs of the text; auto-text tags are protected runs.
    static void GetRichRangeList(const QString &rtf, std::vector<CRichRange> &ranges);
    static void CreateRichTextFromRichRangeList(QString &rtf, const QString &plainText,
                                                const CTextStyle &style,
                                                const std::vector<CRichRange> &ranges);
    static void ProcessRichRange(const CRichRange &range, CAuxRichEdit &edit);

    // Auto-text tags inside rich text (a null list is the module's tag list)
    static bool IsRTFTextContainsTags(const QString &rtf, const int *tags, int count);
    static bool IsRTFTextContainsDateTags(const QString &rtf);
    static bool IsRTFTextContainsMutableTags(const QString &rtf);
    static bool GetFirstDateFormat(const QString &rtf, std::uint16_t &format);
    static bool FormatDateTags(QString &rtf, std::uint16_t format);
    static bool ExposeTags(QString &rtf, XChSubChart *chart, const CHFTargetList *list = nullptr);
    static bool ExposeTags(QString &rtf, XChSubChart *chart, const CHFTargetList *list,
                           CHFExpansion &expansion);
    /// On the edit without word wrap as it is.
    static bool ExposeTags(XChSubChart *chart, const CHFTargetList *list, const int *skipped,
                           int count, CHFExpansion &expansion);
    static bool ExposeTag(QString &rtf, int tag, XChSubChart *chart, bool remove,
                          const CHFTargetList *list = nullptr);
    static bool ExposeTag(CAuxRichEdit &edit, int tag, XChSubChart *chart, bool remove,
                          const CHFTargetList *list, CHFExpansion &expansion);
    static bool ExposePublishTags(QString &rtf, XChSubChart *chart);
    /// Writes each occurrence on `edit` of the tags `tags` lists as its saved form ("&[" name
    /// "]", a date tag's format code dropped) in the format of its first character; answers
    /// whether the text held one.
    static bool NameTags(CAuxRichEdit &edit, const int *tags, int count);
    static void CollectRangesForTag(const CAuxRichEdit &edit, const CHFTarget *target,
                                    std::vector<CHARRANGEEX> &ranges);
    static void ProcessRangesForTag(CAuxRichEdit &edit, XChSubChart *chart,
                                    const CHFTargetList &list, std::vector<CHARRANGEEX> &ranges,
                                    bool remove, CHFExpansion &expansion);
    static void FillHFTagsArray(std::vector<CHFTag> &tags, const QString &rtf, XChSubChart *chart);

    /// The process-wide serial number of marked tag values: 0 to 999, then 0 again.
    static int NextTagSerial();

private:
    /// Draws what `edit` holds into `rect` (world units of `canvas`) moved by (dx, dy), in
    /// `color` when one is given.
    static void DrawPieces(zt::gfx::Canvas &canvas, CAuxRichEdit &edit, const CDRect &rect,
                           bool rectInPixels, double dx, double dy, const std::uint32_t *color);
    /// Applies the style's formats to `edit` and loads the text (as RTF, or an empty text).
    static void LoadStyled(CAuxRichEdit &edit, const CTextStyle &style, const QString &rtf);
};

} // namespace kvx
