#pragma once

// ZTX::CDownLevelFieldValues: what a box's field value carries beyond its text or amount in
// the version 4.1 layout, written right after the value inside the box's field group:
// - the link text of a value of a link field (the definition's link flag set, no picture
//   type) that holds one: value record 0x009E with the byte count and data record 0x009D
//   with the text in the ANSI code page and its NUL, line breaks kept;
// - the text attribute list (group 0x4010) of a value whose box holds a look of its own for
//   the field (the box's field format, not the design's stand-in): word wrap, alignment, the
//   font's number in the font table (only when the font is there), size, style bits, colour
//   and the text shadow. Members the box's format leaves open are taken from its effective
//   look, since the reader starts every value from the chart's default look.
// - the picture of a picture field's value: its chunk records and frame (the writer's
//   picture writer) in the picture style made of the box's image style of the field (its
//   own or the design's), and no attribute list.
// The link entry after a linked picture field holds the link text of the box's picture.
// A value of none of these kinds writes nothing here, so its records stay as they were.
//
// A person name is written as the project's name formatter gives it in the definition's name
// format (TextOf), and its attribute list starts with that format (attribute 8).
//
// The fonts of the boxes' own looks are entered in the writer's font table in the pre-pass
// (CollectFonts), before the font table is written.

#include "Corvalin/ChartDownLevel/DownLevelTexts.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {
class CFieldFmt;
class CPosition;
class CShadowStyle;
class CTextStyle;
class CFieldDef;
class XObj;
class XVariant;
} // namespace kvx

class QString;

namespace ZTX {

class CDownLevelWriter;

class CDownLevelFieldValues
{
public:
    explicit CDownLevelFieldValues(CDownLevelWriter &writer);

    /// Enters the fonts of `box`'s own value looks of the writer's fields in the font table.
    void CollectFonts(kvx::CPosition &box);
    /// The link text and attribute list of `box`'s value of `field` (nothing when it has
    /// neither), or the picture of a picture value. False when a record did not reach the
    /// stream or a picture could not be read back whole.
    bool WriteFormatting(kvx::CPosition &box, kvx::CFieldDef &field);

    /// The value of the link entry that follows linked picture field `picture` in the field
    /// list: the link text of `box`'s picture value as a text record, line breaks removed
    /// (nothing when it has none). False when the record did not reach the stream.
    bool WriteLinkEntry(kvx::CPosition &box, kvx::CFieldDef &picture);

    /// The text a stored text `value` of `field` is written as: a person name formatted in
    /// the definition's name format, any other text as it is.
    static QString TextOf(kvx::CFieldDef &field, const kvx::XVariant &value);

    /// The attribute list of a value's look: 6, 7, 2 (only for a font in the table), 9, 1, 3,
    /// 14 and, for a shadow type other than 0, 13, 12, 11, 10.
    std::vector<CDownLevelAttribute> AttributesOf(const kvx::CTextStyle &text,
                                                  const kvx::CShadowStyle &shadow);

private:
    /// `box`'s own format of `field` (held by `held`); null when the box keeps the design's
    /// look.
    static kvx::CFieldFmt *ownFormat(kvx::CPosition &box, kvx::CFieldDef &field,
                                     kvx::XPtr<kvx::XObj> &held);
    bool writeLink(kvx::CPosition &box, kvx::CFieldDef &field);
    bool writeLook(kvx::CPosition &box, kvx::CFieldDef &field);
    bool writePicture(kvx::CPosition &box, kvx::CFieldDef &field);

    CDownLevelWriter &m_writer;
};

} // namespace ZTX
