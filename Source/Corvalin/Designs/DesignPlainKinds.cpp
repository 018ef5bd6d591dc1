// Design kinds whose values travel as plain records, one record per member: sub-chart titles,
// dates, names, branch and group layouts, auxiliary lines, version-6 layout items and line
// labels.

#include "Corvalin/Designs/DesignKindRecords.h"
#include "Corvalin/Designs/DesignKindTable_p.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

namespace kvx::design_kind_table {

namespace design_plain_kinds {

using namespace design_records;

/// One member that travels as one single-valued record of type `Record`.
template <int Tag, std::int32_t Bit, auto Member, class Record> struct Field
{
    static constexpr int tag = Tag;

    template <class Style> static void set(CDesignItem &item, Style &given)
    {
        if (given.m_members & Bit)
            feedValue<Record>(item, Tag, static_cast<Record>(given.*Member));
    }
    template <class Style> static void write(XAction &writer, Style &own)
    {
        if (own.m_members & Bit)
            writeValue<Record>(writer, Tag, static_cast<Record>(own.*Member));
    }
    template <class Style> static int read(CDesignItem &item, Style &own, const void *data)
    {
        return readValue<Record>(item, Tag, own.*Member, data);
    }
};

/// A kind whose members each travel as one record.
template <class Style, class... Fields> struct PlainKind
{
    static void set(CDesignItem &item, XProperty &given)
    {
        if (auto *style = dynamic_cast<Style *>(&given))
            (Fields::set(item, *style), ...);
    }
    static void write(CDesignItem &item, XAction &writer, std::int32_t)
    {
        if (auto *own = heldStyle<Style>(item))
            (Fields::write(writer, *own), ...);
    }
    static int read(CDesignItem &item, int tag, const void *data, int)
    {
        auto *own = heldStyle<Style>(item);
        int answer = 0;
        if (own)
            ((tag == Fields::tag ? (answer = Fields::read(item, *own, data), 0) : 0), ...);
        return answer;
    }
    static constexpr TDesignKindHandlers handlers{&InitPlainly, &set, &write, &read};
};

using SubTitleKind =
    PlainKind<CSubTitleStyle, Field<312, CSubTitleStyle::mWidth, &CSubTitleStyle::m_width, double>>;
using NameKind =
    PlainKind<CNameStyle,
              Field<180, CNameStyle::mNameFormat, &CNameStyle::m_nameFormat, std::int32_t>>;
using BranchKind = PlainKind<
    CBranchLayout,
    Field<228, CBranchLayout::mAssistantStyle, &CBranchLayout::m_assistantStyle, std::int32_t>,
    Field<244, CBranchLayout::mBranchStyle, &CBranchLayout::m_branchStyle, std::int32_t>>;
using GroupKind =
    PlainKind<CGroupLayout,
              Field<420, CGroupLayout::mBranchStyle, &CGroupLayout::m_branchStyle, std::int32_t>,
              Field<436, CGroupLayout::mGroupAction, &CGroupLayout::m_groupAction, std::int32_t>,
              Field<452, CGroupLayout::mDemoteLevels, &CGroupLayout::m_demoteLevels, std::int32_t>>;
using L6ItemKind =
    PlainKind<CL6ItemStyle,
              Field<852, CL6ItemStyle::mOption5, &CL6ItemStyle::m_options, std::int32_t>>;

// Dates: the format travels as text; a format that holds no text travels as empty text.
constexpr int dateFormatTag = 195;

void setDate(CDesignItem &item, XProperty &given)
{
    auto *date = ExactCast<CDateTimeStyle>(&given);
    if (date && (date->m_members & CDateTimeStyle::mFormat))
        feedText(item, dateFormatTag, textIn(date->m_format));
}

void writeDate(CDesignItem &item, XAction &writer, std::int32_t)
{
    auto *date = readStyle<CDateTimeStyle>(item);
    if (date && (date->m_members & CDateTimeStyle::mFormat))
        writeText(writer, dateFormatTag, textIn(date->m_format));
}

int readDate(CDesignItem &item, int tag, const void *data, int count)
{
    auto *date = heldStyle<CDateTimeStyle>(item);
    if (!date || tag != dateFormatTag)
        return 0;
    return readText(item, tag, date->m_format, data, count);
}

// Auxiliary lines: the line mode as one byte. A mode of 2 given through a design becomes 0;
// files may carry it and keep it.
constexpr int lineModeTag = 736;

void setAuxLine(CDesignItem &item, XProperty &given)
{
    auto *aux = ExactCast<CAuxLineStyle>(&given);
    if (aux && (aux->m_members & CAuxLineStyle::mLineMode))
        feedValue<std::uint8_t>(
            item, lineModeTag,
            static_cast<std::uint8_t>(aux->m_lineMode == 2 ? 0 : aux->m_lineMode));
}

void writeAuxLine(CDesignItem &item, XAction &writer, std::int32_t)
{
    auto *aux = readStyle<CAuxLineStyle>(item);
    if (aux && (aux->m_members & CAuxLineStyle::mLineMode))
        writeValue<std::uint8_t>(writer, lineModeTag,
                                 static_cast<std::uint8_t>(aux->m_lineMode & 3));
}

int readAuxLine(CDesignItem &item, int tag, const void *data, int)
{
    auto *aux = heldStyle<CAuxLineStyle>(item);
    if (!aux || tag != lineModeTag)
        return 0;
    return readValue<std::uint8_t>(item, tag, aux->m_lineMode, data);
}

// Line labels: the mode as 0 or 1, the text as text.
constexpr int labelModeTag = 756;
constexpr int labelTextTag = 771;

void setLineLabel(CDesignItem &item, XProperty &given)
{
    auto *label = ExactCast<CLineLabelStyle>(&given);
    if (!label)
        return;
    if (label->m_members & CLineLabelStyle::mLabelMode)
        feedValue<std::int32_t>(item, labelModeTag, label->m_labelMode != 0 ? 1 : 0);
    if (label->m_members & CLineLabelStyle::mLabelText)
        feedText(item, labelTextTag, label->m_labelText);
}

void writeLineLabel(CDesignItem &item, XAction &writer, std::int32_t)
{
    auto *label = readStyle<CLineLabelStyle>(item);
    if (!label)
        return;
    if (label->m_members & CLineLabelStyle::mLabelMode)
        writeValue<std::int32_t>(writer, labelModeTag, label->m_labelMode != 0 ? 1 : 0);
    if (label->m_members & CLineLabelStyle::mLabelText)
        writeText(writer, labelTextTag, label->m_labelText);
}

int readLineLabel(CDesignItem &item, int tag, const void *data, int count)
{
    auto *label = heldStyle<CLineLabelStyle>(item);
    if (!label || !data)
        return 0;
    if (tag == labelModeTag) {
        const std::int32_t mode = scalarOf<std::int32_t>(data) != 0 ? 1 : 0;
        return readValue<std::int32_t>(item, tag, label->m_labelMode, &mode);
    }
    if (tag == labelTextTag)
        return readText(item, tag, label->m_labelText, data, count);
    return 0;
}

} // namespace design_plain_kinds

void AddPlainKinds(KindTable &table)
{
    using namespace design_plain_kinds;
    table[xpSubTitleStyle] = SubTitleKind::handlers;
    table[xpDateTimeStyle] = {&InitPlainly, &setDate, &writeDate, &readDate};
    table[xpNameStyle] = NameKind::handlers;
    table[xpBranchLayout] = BranchKind::handlers;
    table[xpGroupLayout] = GroupKind::handlers;
    table[xpAuxLineStyle] = {&InitPlainly, &setAuxLine, &writeAuxLine, &readAuxLine};
    table[xpL6ItemStyle] = L6ItemKind::handlers;
    table[xpLineLabelStyle] = {&InitPlainly, &setLineLabel, &writeLineLabel, &readLineLabel};
}

} // namespace kvx::design_kind_table
