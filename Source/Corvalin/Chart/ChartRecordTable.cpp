// The chart's stored form: the record table that drives reading, writing, checking, naming and
// remapping its records, and the order in which it names the objects its records refer to.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFormula.h"
#include "Corvalin/Chart/ChartTreeDottedLines.h"
#include "Corvalin/Chart/Chart_p.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XRecache.h"

#include <cstdint>
#include <cstring>

namespace kvx {

// The records of a chart, in the order they are written: the directory's, the report's, the
// profile's (for files before composite profiles the first profile they can show stands in for
// a composite one) and the grouping expression's references, the flags and two style values;
// from version 6 a third style value, both colours as one value, the split kind, the split
// value whose record follows the kind (a number, a field definition, a text or a formula), the
// split's name field and option; from version 7 the style bytes, the text's and the titles'
// fonts and text formats, the shadow and the two style fields; from version 7.1 two short
// values, two more flag bytes and a real; from version 8 a short value, the summary's
// reference and a flag byte; from version 9 the byte block while the chart holds one. A
// reference names the project's object of its class and id; a record without data changes
// nothing. A change reports its mask, the flags' mask goes back to the caller.
struct CChartFields
{
    static constexpr int afterV5 = fieldtable::carriedFrom(fileVersion6);
    static constexpr int afterV6 = fieldtable::carriedFrom(fileVersion7);
    static constexpr int afterV7 = fieldtable::carriedFrom(fileVersion71);
    static constexpr int afterV71 = fieldtable::carriedFrom(fileVersion8);
    static constexpr int afterV8 = fieldtable::carriedFrom(fileVersion9);

    static void writeId(int tag, const CDataUnknown *object, XAction &action)
    {
        const std::int32_t id = object ? const_cast<CDataUnknown *>(object)->GetId() : -1;
        action.OnField(tag, &id, 0);
    }

    /// A reference to an object of `ClassId`, stored as its id (-1 for none).
    template <auto Member, int ClassId>
    static constexpr fieldtable::FieldRow<CChart> reference(int tag, int mask, int afterVersion,
                                                            const char *xmlName)
    {
        fieldtable::FieldRow<CChart> row{
            tag, afterVersion, nullptr,
            [](const CChart &chart, int fieldTag, XAction &action) {
                writeId(fieldTag, (chart.*Member).Get(), action);
            },
            [](CChart &chart, int fieldTag, const void *data, int) {
                chart.changeReference(fieldTag, ClassId, data, chart.*Member, maskOf(fieldTag));
                return false;
            }};
        row.value = fieldtable::EFieldValue::ObjectId;
        row.changeMask = mask;
        row.xmlName = xmlName;
        row.names = [](const CChart &chart) -> XObj * {
            return chartcore::objOf((chart.*Member).Get());
        };
        row.remap = [](CChart &chart, XRecache &mapper) { RemapReference(mapper, chart.*Member); };
        return row;
    }
    /// The change a reference of that tag reports.
    static constexpr int maskOf(int tag)
    {
        switch (tag) {
        case CChart::tagGroupExpr:
            return CChart::changeGroup;
        case CChart::tagProfile:
        case CChart::tagReport:
        case CChart::tagIndex:
        case CChart::tagSummary:
        case CChart::tagSplitField:
            return CChart::changeLinks;
        default:
            return CChart::changeStyle;
        }
    }

    static void writeProfile(const CChart &chart, int tag, XAction &action)
    {
        if (fieldtable::WrittenVersion(action) >= fileVersion7) {
            writeId(tag, chart.m_profile.Get(), action);
            return;
        }
        const std::int32_t id = chart.profileIdForOldFiles();
        action.OnField(tag, &id, 0);
    }
    static constexpr fieldtable::FieldRow<CChart> profileRow()
    {
        auto row = reference<&CChart::m_profile, ciProfile>(CChart::tagProfile, CChart::changeLinks,
                                                            0, "profile");
        row.write = &writeProfile;
        return row;
    }

    template <auto Member>
    static constexpr fieldtable::FieldRow<CChart> value(int tag, int mask, int afterVersion,
                                                        const char *xmlName)
    {
        return fieldtable::recorded<Member>(tag, mask, xmlName, afterVersion);
    }

    static void writeColors(const CChart &chart, int tag, XAction &action)
    {
        const std::uint64_t colors = (std::uint64_t(chart.m_color2) << 32) | chart.m_color1;
        action.OnField(tag, &colors, 0);
    }
    static bool readColors(CChart &chart, int, const void *data, int)
    {
        chart.changeColors(data);
        return false;
    }

    static void writeSplitKind(const CChart &chart, int tag, XAction &action)
    {
        action.OnField(tag, &chart.m_splitKind, 0);
    }
    static bool readSplitKind(CChart &chart, int, const void *data, int)
    {
        if (data) {
            std::int32_t kind = 0;
            std::memcpy(&kind, data, sizeof kind);
            chart.changeSplitKind(kind);
        }
        return false;
    }

    // The split value: one record, whose tag follows the kind.
    static void writeSplitNumber(const CChart &chart, int tag, XAction &action)
    {
        if (chart.m_splitKind != CChart::skNumber)
            return;
        const std::int32_t number = chart.m_splitValue.GetInt();
        action.OnField(tag, &number, 0);
    }
    static void writeSplitObject(const CChart &chart, int tag, XAction &action)
    {
        if (chart.m_splitKind == CChart::skObject)
            writeId(tag, chart.m_splitObject.Get(), action);
    }
    static void writeSplitText(const CChart &chart, int tag, XAction &action)
    {
        if (chart.m_splitKind != CChart::skText)
            return;
        const QString text = chart.m_splitValue.GetText();
        action.OnField(tag, text.utf16(), static_cast<int>(text.size()));
    }
    static void writeSplitFormula(const CChart &chart, int tag, XAction &action)
    {
        if (chart.m_splitKind != CChart::skFormula || !chart.m_splitFormula)
            return;
        CChartFormulaPart part(*chart.m_splitFormula, tag);
        action.OnLazyValue(&part);
    }
    static constexpr fieldtable::FieldRow<CChart>
    splitValue(int tag, void (*write)(const CChart &, int, XAction &),
               bool (*read)(CChart &, int, const void *, int), fieldtable::EFieldValue kind,
               const char *xmlName)
    {
        fieldtable::FieldRow<CChart> row{tag, afterV5, nullptr, write, read, kind,
                                         CChart::changeLinks, xmlName};
        return row;
    }
    static constexpr fieldtable::FieldRow<CChart> splitObjectRow()
    {
        auto row = splitValue(
            CChart::tagSplitObject, &writeSplitObject,
            [](CChart &chart, int, const void *data, int) {
                chart.changeSplitObject(data);
                return false;
            },
            fieldtable::EFieldValue::ObjectId, "split-field-value");
        row.names = [](const CChart &chart) -> XObj * {
            return chart.m_splitKind == CChart::skObject ? chartcore::objOf(chart.m_splitObject.Get())
                                                         : nullptr;
        };
        row.remap = [](CChart &chart, XRecache &mapper) {
            RemapReference(mapper, chart.m_splitObject);
        };
        return row;
    }
    /// The constants and field definitions the split formula uses, constants first: a
    /// formula's field definitions may use them.
    static void namesOfSplitFormula(const CChart &chart, XAction &action)
    {
        if (chart.m_splitKind != CChart::skFormula || !chart.m_splitFormula)
            return;
        const auto each = [&action](XIterator *objects) {
            if (!objects)
                return;
            objects->Reset();
            XPtr<XObj> object;
            while (objects->Next(object))
                action.OnReference(object.Get());
        };
        XPtr<XIterator> constants;
        chart.m_splitFormula->GetConstants(&constants);
        each(constants.Get());
        XPtr<XIterator> fields;
        chart.m_splitFormula->GetFieldDefs(&fields);
        each(fields.Get());
    }

    static void writeExtraData(const CChart &chart, int tag, XAction &action)
    {
        if (chart.m_extraData.GetKind() == xvBytes)
            action.OnField(tag, chart.m_extraData.GetBytes(),
                           static_cast<int>(chart.m_extraData.GetBytesLength()));
    }
    static bool readExtraData(CChart &chart, int, const void *data, int count)
    {
        chart.changeExtraData(data, count);
        return false;
    }

    /// Whether the profile is one older files know no such profile as.
    static bool isCompositeProfile(CDataUnknown *profile)
    {
        constexpr int compositeKind = 3;
        auto *typed = profile ? dynamic_cast<XChProfile *>(profile) : nullptr;
        return typed && typed->GetProfileKind() == compositeKind;
    }

    /// Lists the objects the chart's records refer to for `version`, in the order the chart
    /// has always named them.
    static void listReferences(const CChart &chart, XAction &action, int version);

    static const fieldtable::FieldRow<CChart> rows[];
    /// The rows whose objects are named, in the order they are named.
    static constexpr int namedOrder[] = {
        CChart::tagIndex,      CChart::tagReport,       CChart::tagProfile,
        CChart::tagGroupExpr,  CChart::tagSplitField,   CChart::tagSplitObject,
        CChart::tagSplitFormula, CChart::tagTextFont,   CChart::tagTextFormat,
        CChart::tagTitleFont,  CChart::tagTitleFormat,  CChart::tagStyleField1,
        CChart::tagStyleField2, CChart::tagShadow,
    };
    // The summary's reference is stored but not named: a summary is a project-wide object
    // written on its own, a copy into another project brings none (the remap drops it), and
    // the chart follows its deletion and creation itself. Named, every walk over what a chart
    // names would take the summary in as well.
};

// Defined in the class's scope, which may name the chart's members.
const fieldtable::FieldRow<CChart> CChartFields::rows[] = {
    reference<&CChart::m_index, ciIndex>(CChart::tagIndex, CChart::changeLinks, 0, "directory"),
    reference<&CChart::m_report, ciReport>(CChart::tagReport, CChart::changeLinks, 0, "report"),
    profileRow(),
    reference<&CChart::m_groupExpr, ciRefGroup>(CChart::tagGroupExpr, CChart::changeGroup, 0,
                                                "group-expression"),
    value<&CChart::m_flags>(CChart::tagFlags, CChart::changeFlags, 0, "flags"),
    value<&CChart::m_styleValue1>(CChart::tagStyleValue1, CChart::changeStyle, 0, "style-value1"),
    value<&CChart::m_styleValue2>(CChart::tagStyleValue2, CChart::changeStyle, 0, "style-value2"),
    value<&CChart::m_styleValue3>(CChart::tagStyleValue3, CChart::changeStyle, afterV5,
                                  "style-value3"),
    {CChart::tagColors, afterV5, nullptr, &writeColors, &readColors,
     fieldtable::EFieldValue::Scalar, CChart::changeStyle, "colors"},
    {CChart::tagSplitKind, afterV5, nullptr, &writeSplitKind, &readSplitKind,
     fieldtable::EFieldValue::Scalar, CChart::changeLinks, "split-kind"},
    splitValue(
        CChart::tagSplitNumber, &writeSplitNumber,
        [](CChart &chart, int, const void *data, int) {
            chart.changeSplitNumber(data);
            return false;
        },
        fieldtable::EFieldValue::Scalar, "split-number"),
    splitObjectRow(),
    splitValue(
        CChart::tagSplitText, &writeSplitText,
        [](CChart &chart, int, const void *data, int count) {
            chart.changeSplitText(data, count);
            return false;
        },
        fieldtable::EFieldValue::Text, "split-text"),
    splitValue(
        CChart::tagSplitFormula, &writeSplitFormula,
        [](CChart &chart, int, const void *data, int count) {
            chart.changeSplitFormula(data, count);
            return false;
        },
        fieldtable::EFieldValue::Codec, "split-formula"),
    reference<&CChart::m_splitField, ciFieldDef>(CChart::tagSplitField, CChart::changeLinks,
                                                 afterV5, "split-name-field"),
    value<&CChart::m_splitOption>(CChart::tagSplitOption, CChart::changeLinks, afterV5,
                                  "split-option"),
    value<&CChart::m_styleByte1>(CChart::tagStyleByte1, CChart::changeStyle, afterV6,
                                 "style-byte1"),
    value<&CChart::m_styleFlags1>(CChart::tagStyleFlags1, CChart::changeStyle, afterV6,
                                  "style-flags1"),
    reference<&CChart::m_textFont, fciLogFont>(CChart::tagTextFont, CChart::changeStyle, afterV6,
                                               "text-font"),
    reference<&CChart::m_textFormat, fciTextFmt>(CChart::tagTextFormat, CChart::changeStyle,
                                                 afterV6, "text-format"),
    value<&CChart::m_styleByte2>(CChart::tagStyleByte2, CChart::changeStyle, afterV6,
                                 "style-byte2"),
    reference<&CChart::m_titleFont, fciLogFont>(CChart::tagTitleFont, CChart::changeStyle,
                                                afterV6, "title-font"),
    reference<&CChart::m_titleFormat, fciTextFmt>(CChart::tagTitleFormat, CChart::changeStyle,
                                                  afterV6, "title-format"),
    reference<&CChart::m_shadow, fciShadow>(CChart::tagShadow, CChart::changeStyle, afterV6,
                                            "shadow"),
    reference<&CChart::m_styleField1, ciFieldDef>(CChart::tagStyleField1, CChart::changeStyle,
                                                  afterV6, "style-field1"),
    reference<&CChart::m_styleField2, ciFieldDef>(CChart::tagStyleField2, CChart::changeStyle,
                                                  afterV6, "style-field2"),
    value<&CChart::m_styleShort1>(CChart::tagStyleShort1, CChart::changeStyle, afterV7,
                                  "style-short1"),
    value<&CChart::m_styleShort2>(CChart::tagStyleShort2, CChart::changeStyle, afterV7,
                                  "style-short2"),
    value<&CChart::m_styleFlag2>(CChart::tagStyleFlag2, CChart::changeFlag2, afterV7,
                                 "style-flag2"),
    value<&CChart::m_styleFlags3>(CChart::tagStyleFlags3, CChart::changeStyle, afterV7,
                                  "style-flags3"),
    value<&CChart::m_styleReal>(CChart::tagStyleReal, CChart::changeStyle, afterV7, "style-real"),
    value<&CChart::m_styleShort3>(CChart::tagStyleShort3, 0, afterV71, "style-short3"),
    reference<&CChart::m_summary, ciSummary>(CChart::tagSummary, CChart::changeLinks, afterV71,
                                             "summary"),
    value<&CChart::m_styleFlag4>(CChart::tagStyleFlag4, CChart::changeStyle, afterV71,
                                 "style-flag4"),
    {CChart::tagExtraData, afterV8, nullptr, &writeExtraData, &readExtraData,
     fieldtable::EFieldValue::Bytes, 0, "extra-data"},
};

void CChartFields::listReferences(const CChart &chart, XAction &action, int version)
{
    for (const int tag : namedOrder) {
        const fieldtable::FieldRow<CChart> *row = fieldtable::FindFieldRow<CChart>(rows, tag);
        if (!row || !fieldtable::CarriedBy<CChart>(*row, version))
            continue;
        if (tag == CChart::tagSplitFormula) {
            namesOfSplitFormula(chart, action);
            continue;
        }
        // Older files know no composite profiles: the one that stands in is not named.
        if (tag == CChart::tagProfile && version < fileVersion7 &&
            isCompositeProfile(chart.m_profile.Get()))
            continue;
        if (XObj *named = row->names ? row->names(chart) : nullptr)
            action.OnReference(named);
    }
}

void CChart::WriteHeader(XAction &action)
{
    CChartFields::listReferences(*this, action, fieldtable::WrittenVersion(action));
    CDataTNamed::WriteHeader(action);
}

void CChart::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CChart>(CChartFields::rows, *this, action,
                                          fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

int CChart::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagReplayReference:
        return replayReference(static_cast<CDataUnknown *>(const_cast<void *>(data)), count);
    case tagPlaceBefore:
    case tagPlaceAfter:
        return placeDrawing(tag, data, count);
    case tagRuleLink:
        passOnRuleLink(data, count);
        return 0;
    case CChartTreeDottedLines::tagLeader:
    case CChartTreeDottedLines::tagLink:
    case CChartTreeDottedLines::tagPendingStart:
    case CChartTreeDottedLines::tagPendingAdd:
    case CChartTreeDottedLines::tagPendingEnd:
        DottedLines().Apply(tag, data, count);
        return 0;
    default:
        break;
    }
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CChart>(CChartFields::rows, *this, tag, data, count,
                                                mask)) {
        if (tag == tagFlags)
            return mask; // the caller reports it
        if (mask)
            reportChange(mask);
        return 0;
    }
    if (const int named = CDataTNamed::ExchAttr(tag, data, count))
        reportChange(named);
    return 0;
}

ERecordFault CChart::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CChart>(CChartFields::rows, tag))
        return fieldtable::CheckFieldRecord<CChart>(CChartFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

void CChart::RemapRefs(XRecache &mapper)
{
    // Every reference: a format merged into an equal one or given another face, or an object
    // a copy stands in for, is the mapper's answer.
    fieldtable::RemapFieldReferences<CChart>(CChartFields::rows, *this, mapper);
}

} // namespace kvx
