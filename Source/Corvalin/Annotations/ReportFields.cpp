// A report's stored form: the record table that drives reading, writing, checking, naming and
// remapping its records.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XRecache.h"

#include <cstdint>

namespace kvx {

// The records of a report, in the order they are written: its filter (a formula, which names
// the constants and field definitions it uses; its constants only in files that know levels),
// the flags (without the peers flag for files before levels), the level range for files that
// know levels, the odd and even rows' backgrounds while they are set, the paper's mode and
// size, the three widths, the six text parts' font and text format references, and for files
// that know predefined reports the key of a predefined one and the hidden flag of a hidden or
// predefined one. A record without data stands for 0 (for a reference: none). A change is a
// change of the report.
struct CReportFields
{
    static constexpr int changeMask = 4;

    static void writeFilter(const CReport &report, int tag, XAction &action)
    {
        if (!report.m_filter)
            return;
        annot::ExpressionRecordSource filter(tag, report.m_filter.Get());
        action.OnLazyValue(&filter);
    }
    static bool readFilter(CReport &report, int, const void *data, int count)
    {
        report.takeFilter(data, count);
        return false;
    }
    /// The constants and field definitions the filter uses: listed before the rows' single
    /// references.
    static void namesOfFilter(const CReport &report, XAction &action, int version)
    {
        if (!report.m_filter)
            return;
        const auto each = [&action](XIterator *objects) {
            XPtr<XIterator> held;
            held.Attach(objects);
            XPtr<XObj> next;
            while (objects && objects->Next(next))
                action.OnReference(next.Get());
        };
        if (version >= CReport::versionLevels) {
            XIterator *constants = nullptr;
            report.m_filter->GetConstants(&constants);
            each(constants);
        }
        XIterator *fieldDefs = nullptr;
        report.m_filter->GetFieldDefs(&fieldDefs);
        each(fieldDefs);
    }
    static constexpr fieldtable::FieldRow<CReport> filterRow()
    {
        fieldtable::FieldRow<CReport> row{CReport::tagFilter, 0, nullptr, &writeFilter,
                                          &readFilter};
        row.value = fieldtable::EFieldValue::Codec;
        row.xmlName = "filter";
        return row;
    }

    static void writeFlags(const CReport &report, int tag, XAction &action)
    {
        if (fieldtable::WrittenVersion(action) >= CReport::versionLevels) {
            action.OnField(tag, &report.m_flags, 1);
        } else {
            const std::uint8_t old = report.m_flags & ~CReport::flagIncludePeers;
            action.OnField(tag, &old, 1);
        }
    }
    static constexpr fieldtable::FieldRow<CReport> flagsRow()
    {
        auto row = fieldtable::recorded<&CReport::m_flags, 1, true>(CReport::tagFlags, changeMask,
                                                                    "flags");
        row.write = &writeFlags;
        return row;
    }

    template <auto Member> static constexpr fieldtable::FieldRow<CReport> level(int tag, const char *xmlName)
    {
        return fieldtable::recorded<Member, 0, true>(
            tag, changeMask, xmlName, fieldtable::carriedFrom(CReport::versionLevels));
    }

    static void writeValuePair(const CReport &report, int tag, XAction &action)
    {
        action.OnField(tag, report.m_valuePair, 2);
    }
    static bool readValuePair(CReport &report, int, const void *data, int)
    {
        report.takeValuePair(data);
        return false;
    }
    static constexpr fieldtable::FieldRow<CReport> valuePairRow()
    {
        fieldtable::FieldRow<CReport> row{CReport::tagValuePair, 0, nullptr, &writeValuePair,
                                          &readValuePair};
        row.value = fieldtable::EFieldValue::Array;
        row.xmlName = "paper-size";
        row.fewestElements = 2;
        return row;
    }

    template <int Part, int Reference>
    static constexpr fieldtable::FieldRow<CReport> text(const char *xmlName)
    {
        constexpr int Tag = CReport::textPartTags[Part][Reference];
        fieldtable::FieldRow<CReport> row{
            Tag, 0, nullptr,
            [](const CReport &report, int tag, XAction &action) {
                report.m_text[Part].WriteOne(tag, action);
            },
            [](CReport &report, int tag, const void *data, int) {
                return report.m_text[Part].Take(report, tag, data);
            }};
        row.value = fieldtable::EFieldValue::ObjectId;
        row.changeMask = changeMask;
        row.xmlName = xmlName;
        row.names = [](const CReport &report) { return report.m_text[Part].Named(Tag); };
        row.remap = [](CReport &report, XRecache &mapper) {
            report.m_text[Part].RemapOne(Tag, mapper);
        };
        return row;
    }

    static void writeKey(const CReport &report, int tag, XAction &action)
    {
        if (report.IsPredefined())
            action.OnField(tag, report.m_predefinedKey.utf16(),
                           static_cast<int>(report.m_predefinedKey.size()));
    }
    static bool readKey(CReport &report, int, const void *data, int count)
    {
        report.takeKey(data, count);
        return false;
    }
    static constexpr fieldtable::FieldRow<CReport> keyRow()
    {
        fieldtable::FieldRow<CReport> row{CReport::tagPredefinedKey,
                                          fieldtable::carriedFrom(CReport::versionPredefined),
                                          nullptr, &writeKey, &readKey};
        row.value = fieldtable::EFieldValue::Text;
        row.xmlName = "predefined-key";
        return row;
    }

    // The hidden flag is written for every hidden report, not only for predefined ones: a
    // hidden report of the user's own would otherwise come back visible after saving.
    static void writeHidden(const CReport &report, int tag, XAction &action)
    {
        if (report.IsPredefined() || report.m_hidden)
            action.OnField(tag, &report.m_hidden, 1);
    }
    static constexpr fieldtable::FieldRow<CReport> hiddenRow()
    {
        auto row = fieldtable::recorded<&CReport::m_hidden, 1, true>(
            CReport::tagHidden, changeMask, "hidden",
            fieldtable::carriedFrom(CReport::versionPredefined));
        row.write = &writeHidden;
        return row;
    }

    static const fieldtable::FieldRow<CReport> rows[];
};

// Defined in the class's scope, which may name the report's members.
const fieldtable::FieldRow<CReport> CReportFields::rows[] = {
    filterRow(),
    flagsRow(),
    level<&CReport::m_loRange>(CReport::tagLoRange, "low-range"),
    level<&CReport::m_loLevel>(CReport::tagLoLevel, "low-level"),
    level<&CReport::m_hiRange>(CReport::tagHiRange, "high-range"),
    level<&CReport::m_hiLevel>(CReport::tagHiLevel, "high-level"),
    fieldtable::sharedReferenceWhileSet<&CReport::m_oddBackground, fciBckFmt>(
        CReport::tagOddBackground, changeMask, "odd-background"),
    fieldtable::sharedReferenceWhileSet<&CReport::m_evenBackground, fciBckFmt>(
        CReport::tagEvenBackground, changeMask, "even-background"),
    fieldtable::recorded<&CReport::m_pairMode, 0, true>(CReport::tagPairMode, changeMask,
                                                        "paper-mode"),
    valuePairRow(),
    fieldtable::recorded<&CReport::m_totalWidth, 0, true>(CReport::tagTotalWidth, changeMask,
                                                          "total-width"),
    fieldtable::recorded<&CReport::m_countWidth, 0, true>(CReport::tagCountWidth, changeMask,
                                                          "count-width"),
    fieldtable::recorded<&CReport::m_fieldWidth, 0, true>(CReport::tagFieldWidth, changeMask,
                                                          "field-width"),
    text<0, 0>("report-text1-font"),
    text<0, 1>("report-text1-format"),
    text<1, 0>("report-text2-font"),
    text<1, 1>("report-text2-format"),
    text<2, 0>("report-text3-font"),
    text<2, 1>("report-text3-format"),
    text<3, 0>("report-text4-font"),
    text<3, 1>("report-text4-format"),
    text<4, 0>("text-style2-font"),
    text<4, 1>("text-style2-format"),
    text<5, 0>("text-style-font"),
    text<5, 1>("text-style-format"),
    keyRow(),
    hiddenRow(),
};

int CReport::ExchAttr(int tag, const void *data, int count)
{
    if (tag == tagMoveBefore || tag == tagMoveAfter) {
        if (data) {
            auto *const *pair = static_cast<CDataUnknown *const *>(data);
            moveItem(tag, pair[0], pair[1], count);
        }
        return 0;
    }
    int mask = 0;
    const bool change =
        fieldtable::ExchangeFieldRecord<CReport>(CReportFields::rows, *this, tag, data, count,
                                                 mask)
            ? mask != 0
            : CDataTNamed::ExchAttr(tag, data, count) != 0;
    if (change)
        changed();
    return 0;
}

ERecordFault CReport::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CReport>(CReportFields::rows, tag))
        return fieldtable::CheckFieldRecord<CReport>(CReportFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

void CReport::WriteHeader(XAction &action)
{
    const int version = fieldtable::WrittenVersion(action);
    CReportFields::namesOfFilter(*this, action, version);
    fieldtable::ListFieldReferences<CReport>(CReportFields::rows, *this, action, version);
    CDataTNamed::WriteHeader(action);
}

void CReport::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CReport>(CReportFields::rows, *this, action,
                                           fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CReport::RemapRefs(XRecache &mapper)
{
    // The backgrounds too: a background merged into an equal one, or copied into another
    // project, is the mapper's answer, not the object it stood for.
    fieldtable::RemapFieldReferences<CReport>(CReportFields::rows, *this, mapper);
}

} // namespace kvx
