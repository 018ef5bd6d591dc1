#include "Corvalin/ChartLegacy/BoxFieldValues.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/FontGroup.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/ChartLegacy/ChartSettingsGroup.h"
#include "Corvalin/ChartLegacy/FieldDefGroup.h"
#include "Corvalin/ChartLegacy/LegacyPictures.h"
#include "Corvalin/ChartLegacy/LegacyRichText.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace ZTX {

namespace {

enum : std::uint16_t {
    fvSelectBox = 0x50,
    fvFieldNumber = 0x11,
    fvText = 0x60,
    fvAttribute = 0x61,
    fvNumber = 0x70,
    fvPictureSettings = 0x80,
    fvPicture = 0x85,
    fvValueFlag = 0x99,
    fvValueLink = 0x9D,
    fvShortFields = 0x4008,
    fvLongFields = 0x4017,
    fvShortFieldsEnd = 0x6008,
    fvLongFieldsEnd = 0x6017,
    fvBoxEnd = 0x6007,
};

// The field types whose values are no text.
enum : int {
    fvTypeMoney = 3,
    fvTypeAmount = 4,
    fvTypeDate = 5,
    fvTypePicture = 6,
};

constexpr int fvNumberSize = 8;
constexpr int fvPictureSettingsSize = 40;
constexpr int fvValueFlagSize = 4;
/// The largest magnitude a money value takes, in units.
constexpr double fvMoneyLimit = 922337203685477.6;

bool fvIsFrameKind(kvx::XChPosition &position)
{
    return position.GetKind() == 5 || position.GetKind() == 6;
}

} // namespace

CBoxFieldValues::CBoxFieldValues() = default;
CBoxFieldValues::~CBoxFieldValues() = default;

QString CBoxFieldValues::NormaliseLineBreaks(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += u"\r\n";
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::int64_t CBoxFieldValues::MoneyFromDouble(double value)
{
    constexpr std::int64_t outOfRange = std::numeric_limits<std::int64_t>::min();
    if (!(std::abs(value) <= fvMoneyLimit))
        return outOfRange;
    // The default rounding mode rounds half to even, as money conversions do. At the range's
    // very edge the ten-thousandths no longer fit 64 bits: out of range too.
    const double units = std::nearbyint(value * 10000.0);
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!(units > -limit && units < limit))
        return outOfRange;
    return std::int64_t(units);
}

void CBoxFieldValues::OnRecord(CReader &reader, const CBoxPositionMap &positions,
                               std::uint16_t tag, std::uint16_t length, const char *data)
{
    switch (tag) {
    case fvSelectBox:
        m_position.Release();
        if (data && length >= 2) {
            m_position = kvx::XPtr<kvx::XChPosition>(positions.Find(LegacyU16(data, 0)));
            if (m_position)
                m_boxNumber = LegacyU16(data, 0);
        }
        return;
    case fvBoxEnd:
        m_position.Release();
        return;
    case fvShortFields:
    case fvLongFields:
        if (!data)
            startFields(reader);
        return;
    case fvShortFieldsEnd:
    case fvLongFieldsEnd:
        if (!data) {
            completeField(reader);
            m_owner.Release();
        }
        return;
    case fvFieldNumber:
        if (data)
            onFieldNumber(reader, length, data);
        return;
    default:
        break;
    }
    if (!m_field || !data)
        return; // the records of a field this read does not know
    switch (tag) {
    case fvText:
        if (length > 0 && m_fieldType != fvTypeMoney && m_fieldType != fvTypeAmount &&
            m_fieldType != fvTypeDate && m_fieldType != fvTypePicture)
            m_text = QByteArray(reader.RecordText(data, length, 0));
        return;
    case fvAttribute:
        onAttribute(reader, length, data);
        return;
    case fvNumber:
        onNumber(reader, length, data);
        return;
    case fvPictureSettings:
        onPicture(reader, length, data);
        return;
    case fvPicture:
        LegacyPictureRecord(reader, m_field.Get(), tag, length, data);
        return;
    case fvValueFlag:
    case fvValueLink:
        onValueStyle(reader, tag, length, data);
        return;
    default:
        return;
    }
}

void CBoxFieldValues::startFields(CReader &reader)
{
    resetText(reader);
    m_owner.Release();
    if (!m_position || fvIsFrameKind(*m_position))
        return;
    bindPerson(reader);
    m_owner = m_position;
}

void CBoxFieldValues::bindPerson(CReader &reader)
{
    auto *box = kvx::CPosition::Of(m_position.Get());
    kvx::CRecord *record = box ? box->Record() : nullptr;
    kvx::CProject *project = reader.Project();
    if (!record || record->Person() || !project)
        return;
    // The box number names the person in the box's scenario: made once, shared after.
    kvx::XPtr<kvx::XChScenario> scenario;
    if (!box->GetScenario(&scenario) || !scenario)
        return;
    kvx::CDataUnknown *holder = scenario->AsDataUnknown();
    if (!holder)
        return;
    kvx::XPtr<kvx::XObj> person;
    if (!holder->FindChild(kvx::ciPerson, m_boxNumber, &person) || !person) {
        project->ExecuteCommand(
            kvx::XCommand(static_cast<kvx::XObj *>(holder), kvx::ciPerson, m_boxNumber));
        if (!holder->FindChild(kvx::ciPerson, m_boxNumber, &person) || !person)
            return;
    }
    kvx::XVariant value;
    value.SetObject(person.Get());
    project->ExecuteCommand(kvx::XCommand::ForVariant(static_cast<kvx::XObj *>(record), value));
}

void CBoxFieldValues::onFieldNumber(CReader &reader, std::uint16_t length, const char *data)
{
    completeField(reader);
    if (!m_owner)
        return;
    std::int64_t number = 0xFFFFFFFF;
    if (reader.GroupTop() == fvShortFields) {
        LegacyNeed(length, 2);
        number = LegacyU16(data, 0);
    } else if (reader.GroupTop() == fvLongFields) {
        LegacyNeed(length, 4);
        number = LegacyU32(data, 0);
    }
    kvx::XChFieldDef *definition = CFieldDefGroup::FieldDefOf(reader, number);
    kvx::CFieldVal *value =
        definition ? kvx::box_field_value::ValueOf(m_owner.Get(), definition) : nullptr;
    if (!value)
        return;
    m_field = kvx::XPtr<kvx::CFieldVal>(value);
    m_fieldType = value->GetType();
    if (auto *box = kvx::CPosition::Of(m_owner.Get()))
        box->FindField(int(definition->GetId()), &m_format);
}

void CBoxFieldValues::applyLook(CReader &reader, kvx::XProperty *property)
{
    // A box that keeps its design's look of the field answers a stand-in, which the change
    // makes the box's own format.
    kvx::CDataUnknown *format = m_format ? m_format->AsDataUnknown() : nullptr;
    LegacyApply(reader, format, property);
}

void CBoxFieldValues::onAttribute(CReader &reader, std::uint16_t length, const char *data)
{
    const CLegacyAttribute attribute = ReadLegacyAttribute(length, data);
    if (attribute.id == laFontId && CFontGroup::Find(reader, std::int32_t(attribute.value)))
        m_fontRuns.push_back(attribute);
    if (attribute.run != 0)
        return;
    // Ids other than the text's and the shadow's (5, 8) change nothing.
    if (!CLegacyAccumulators::CollectShadow(reader, attribute, m_collected.Shadow()))
        CLegacyAccumulators::CollectText(reader, attribute, m_collected.Text());
}

void CBoxFieldValues::onNumber(CReader &reader, std::uint16_t length, const char *data)
{
    LegacyNeed(length, fvNumberSize);
    double number = 0;
    const std::uint64_t bits =
        std::uint64_t(LegacyU32(data, 0)) | std::uint64_t(LegacyU32(data, 4)) << 32;
    std::memcpy(&number, &bits, sizeof number);
    kvx::XVariant value;
    if (m_fieldType == fvTypeAmount)
        value.SetAmount(number);
    else if (m_fieldType == fvTypeMoney)
        value.SetMoney(MoneyFromDouble(number));
    else
        return;
    if (kvx::CProject *project = reader.Project())
        project->ExecuteCommand(
            kvx::XCommand::ForVariant(static_cast<kvx::XObj *>(m_field.Get()), value));
}

void CBoxFieldValues::onPicture(CReader &reader, std::uint16_t length, const char *data)
{
    LegacyNeedSized(length, data, fvPictureSettingsSize);
    kvx::XPropAuto<kvx::CImageStyleProp> image(0);
    LegacyImageFromPictureRecord(data, reader.DistanceScale(), image);
    applyLook(reader, &image);
}

void CBoxFieldValues::onValueStyle(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                   const char *data)
{
    if (tag == fvValueFlag) {
        LegacyNeedSized(length, data, fvValueFlagSize);
        kvx::XPropAuto<kvx::CFieldValStyleProp> style(kvx::CFieldValStyle::mFlag);
        style.m_flag = (LegacyU16(data, 2) & 0x2) == 0 ? 1 : 0;
        LegacyApply(reader, m_field.Get(), &style);
        return;
    }
    if (length == 0)
        return;
    kvx::XPropAuto<kvx::CFieldValStyleProp> style(kvx::CFieldValStyle::mLink);
    const QString link = zt::platform::codePageToUnicode(
        QByteArrayView(reader.RecordText(data, length, ' ')), zt::platform::CP_ACP);
    style.m_link.SetText(link);
    LegacyApply(reader, m_field.Get(), &style);
}

void CBoxFieldValues::completeField(CReader &reader)
{
    if (m_field) {
        kvx::CTextStyle &text = m_collected.Text();
        if (!m_text.isEmpty()) {
            const int length = int(m_text.size());
            QString wide;
            std::size_t nextRun = 0;
            int at = 0;
            while (at < length) {
                int end = length;
                if (nextRun < m_fontRuns.size()) {
                    const CLegacyAttribute &run = m_fontRuns[nextRun++];
                    if (const FontFaceEntry *face =
                            CFontGroup::Find(reader, std::int32_t(run.value))) {
                        text.SetFaceName(face->faceName);
                        text.m_font.lfCharSet = face->charSet;
                    }
                    if (run.run < length)
                        end = run.run;
                    else
                        nextRun = m_fontRuns.size(); // this run ends the text
                }
                if (end > at) {
                    wide += LegacyWideText(QByteArrayView(m_text.constData() + at, end - at),
                                           text.m_font.lfCharSet);
                    at = end;
                }
            }
            LegacySetText(reader, m_field.Get(), NormaliseLineBreaks(wide));
        }
        if (text.m_members != 0)
            applyLook(reader, &m_collected.Text());
        if (const std::int32_t given = m_collected.Shadow().m_members) {
            // A box's format takes a look whole, and a field whose design holds no shadow has
            // nothing to take the members the file leaves open from: those are "no shadow"'s.
            kvx::XPropAuto<kvx::CTextShadowProp> shadow(kvx::CShadowStyle::AllMembers);
            shadow.CopyMemberValues(m_collected.Shadow(), given);
            // "No shadow" where the field shows none already changes nothing: the format keeps
            // no shadow of its own, as it had none when the file was written.
            if (shadow.m_style != kvx::ssNone || showsShadow())
                applyLook(reader, &shadow);
        }
        m_field.Release();
        m_format.Release();
    }
    resetText(reader);
}

bool CBoxFieldValues::showsShadow() const
{
    kvx::CFieldFmt *format = kvx::CFieldFmt::Of(m_format.Get());
    kvx::CShadowStyle current(kvx::CShadowStyle::AllMembers);
    return format && format->GetShadowStyle(current, true) && current.m_style != kvx::ssNone;
}

void CBoxFieldValues::resetText(CReader &reader)
{
    m_collected.Shadow().m_members = 0;
    // Every field starts from the chart's default text look, all of it defined.
    kvx::CTextStyle &text = m_collected.Text();
    if (const CChartSettingsGroup *settings = CChartSettingsGroup::Of(reader))
        text = settings->DefaultText();
    else
        CLegacyAccumulators::ResetDefaultText(text);
    text.m_members = kvx::CTextStyle::AllMembers;
    m_fontRuns.clear();
    m_text.clear();
}

} // namespace ZTX
