#include "Marquelle/Reader/ParametersReader.h"

#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/FieldValueAccess.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdlib>
#include <optional>

namespace ZT4 {

namespace {

constexpr int parametersReaderRecordSize = 64;

/// The export targets: the "type" word, the index of the command text and the switch.
struct ParametersReaderTarget
{
    const char *name;
    int index;
    int switchId;
};
const ParametersReaderTarget parametersReaderTargets[] = {
    {"Zentrel", 0, 1133}, {"PowerPoint", 1, 1127}, {"Word", 2, 1128}, {"Vistrel", 3, 1129},
    {"PDF", 4, 1131},     {"HTML", 5, 1130},       {"Excel", 6, 1132},
};

std::int32_t parametersReaderGet32(const QByteArray &record, int at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(std::uint8_t(record[at + i])) << (8 * i);
    return std::int32_t(value);
}

/// A line's number as the C library's wide-text conversion reads it: white space skipped, a
/// sign, the digits up to the first other character; 0 without any.
int parametersReaderNumber(const QString &line)
{
    qsizetype at = 0;
    while (at < line.size() && line[at].isSpace())
        ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == QLatin1Char('-') || line[at] == QLatin1Char('+')))
        negative = line[at++] == QLatin1Char('-');
    std::int64_t value = 0;
    for (; at < line.size() && line[at] >= QLatin1Char('0') && line[at] <= QLatin1Char('9'); ++at)
        if (value < (std::int64_t(1) << 32))
            value = value * 10 + (line[at].unicode() - u'0');
    return int(std::uint32_t(negative ? -value : value));
}

kvx::XPtr<kvx::XChFieldDef> parametersReaderField(kvx::CProject &project, int id)
{
    kvx::XChFieldDef *raw = nullptr;
    kvx::XPtr<kvx::XChFieldDef> field;
    if (project.GetFieldDef(id, &raw) && raw) {
        field.Assign(raw);
        raw->Release();
    }
    return field;
}

void parametersReaderSwitch(kvx::CProject &project, int id, bool on)
{
    kvx::XVariant value;
    value.SetBool(on);
    project.Parameters().SetParamValue(id, -1, value);
}

} // namespace

CParametersReader::CParametersReader(CReadContext &context)
    : m_context(context)
{}

bool CParametersReader::ReadBytes(_xmlNode *element, QByteArray &bytes) const
{
    QString outer;
    m_context.ReadText(element, outer, 0);
    QByteArray inner = outer.toLatin1();
    inner.replace("] ] ", "]]");
    inner = inner.simplified().replace(' ', QByteArray());
    if (inner.isEmpty())
        return false;
    bytes = ZTML::CValueForms::DecodeA85(inner);
    return !bytes.isEmpty();
}

bool CParametersReader::LookOfRecord(const QByteArray &record, kvx::CTextStyle &style)
{
    if (record.size() < parametersReaderRecordSize)
        return false;
    zt::platform::LogFontW &font = style.m_font;
    const std::int32_t height = parametersReaderGet32(record, 0);
    font.lfHeight = height < 0 ? height : -height;
    font.lfWidth = parametersReaderGet32(record, 4);
    font.lfEscapement = parametersReaderGet32(record, 8);
    font.lfOrientation = parametersReaderGet32(record, 12);
    font.lfWeight = parametersReaderGet32(record, 16);
    std::uint8_t *bytes[] = {&font.lfItalic,     &font.lfUnderline,     &font.lfStrikeOut,
                             &font.lfCharSet,    &font.lfOutPrecision,  &font.lfClipPrecision,
                             &font.lfQuality,    &font.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *bytes[i] = std::uint8_t(record[20 + i]);
    QByteArray face = record.mid(28, 32);
    face[31] = '\0';
    face.truncate(face.indexOf('\0'));
    style.SetFaceName(zt::platform::ansiToUnicode(face));
    style.m_color = std::uint32_t(parametersReaderGet32(record, 60));
    style.m_wordWrap = 1;
    style.m_alignment = 0;
    style.m_members = kvx::CTextStyle::AllMembers;
    return true;
}

_xmlNode *CParametersReader::parameterNamed(int id)
{
    if (!m_numbered) {
        m_numbered = true;
        for (_xmlNode *element :
             m_context.Document().select("/ztml:chart/ztml:parameters/ztml:parameter")) {
            std::int32_t number = 0;
            m_context.ReadInt(element, "@paramID", number);
            if (number == 1071 || number == 1072 || number == 1081 || number == 1082)
                m_parameters.emplace_back(element, number);
        }
    }
    for (const auto &[element, number] : m_parameters)
        if (number == id)
            return element;
    return nullptr;
}

void CParametersReader::readList(bool profile)
{
    kvx::CProject *project = m_context.Project();
    if (!project)
        return;
    std::optional<kvx::CTextStyle> look;
    if (_xmlNode *record = parameterNamed(profile ? 1082 : 1081)) {
        QByteArray bytes;
        kvx::CTextStyle style(0);
        if (ReadBytes(record, bytes) && LookOfRecord(bytes, style))
            look = style;
    }
    _xmlNode *list = parameterNamed(profile ? 1072 : 1071);
    if (!list)
        return;
    QString text;
    m_context.ReadText(list, text, 0);
    kvx::XPtr<kvx::XChIndex> index;
    kvx::XPtr<kvx::XChProfile> made;
    kvx::XObj *holder = nullptr;
    if (profile) {
        if (project->NewProfile(&made) == -1 || !made)
            return;
        holder = made.Get();
    } else {
        if (project->NewIndex(&index) == -1 || !index)
            return;
        holder = index.Get();
    }
    int items = 0;
    while (!text.isEmpty()) {
        m_context.CheckStop();
        const qsizetype end = text.indexOf(QLatin1Char('\n'));
        const QString line = end < 0 ? text : text.left(end);
        text = end < 0 ? QString() : text.mid(end + 1);
        const int id = parametersReaderNumber(line);
        kvx::XPtr<kvx::XChFieldDef> field = parametersReaderField(*project, id);
        if (!field)
            continue;
        const bool picture = IsPictureField(field.Get());
        if (picture && !profile)
            continue;
        kvx::XObj *item = nullptr;
        kvx::XPtr<kvx::XChIndexItem> column;
        kvx::XPtr<kvx::XChProfileItem> row;
        if (profile ? !made->AddItem(&row, id, nullptr) || !row
                    : !index->AddField(&column, id, nullptr) || !column)
            continue;
        item = profile ? static_cast<kvx::XObj *>(row.Get()) : column.Get();
        ++items;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString name = space < 0 ? QString() : line.mid(space).trimmed();
        if (!name.isEmpty())
            project->ExecuteCommand(kvx::XCommand::ForText(item, name));
        if (profile && picture) {
            kvx::XPropAuto<kvx::CPropT<kvx::CProfileItemStyle, kvx::xpProfileItemStyle>> shown(
                kvx::CProfileItemStyle::mItemFlag);
            shown.m_itemFlag = 0;
            project->ExecuteCommand(kvx::XCommand::ForValue(item, &shown));
        }
        if (look) {
            if (!picture) {
                kvx::XPropAuto<kvx::CTextStyleProp> first(0);
                first.AssignMembers(*look);
                project->ExecuteCommand(kvx::XCommand::ForValue(item, &first));
            }
            kvx::XPropAuto<kvx::CTextStyle2Prop> second(0);
            second.AssignMembers(*look);
            project->ExecuteCommand(kvx::XCommand::ForValue(item, &second));
        }
    }
    if (items == 0)
        project->ExecuteCommand(kvx::XCommand::ForObject(holder));
}

void CParametersReader::ReadIndexParameters()
{
    readList(false);
}

void CParametersReader::ReadProfileParameters()
{
    readList(true);
}

void CParametersReader::ReadParameters()
{
    kvx::CProject *project = m_context.Project();
    if (!project)
        return;
    parametersReaderSwitch(*project, 1055, false);
    parametersReaderSwitch(*project, 1056, false);
    for (_xmlNode *element : m_context.Document().select(
             "/ztml:chart/ztml:parameters/ztml:parameter|/ztml:chart/ztml:parameters/ztml:extcmd"))
        ReadParameter(element);
}

void CParametersReader::ReadParameter(_xmlNode *element)
{
    kvx::CProject *project = m_context.Project();
    if (!project || !element)
        return;
    QString type;
    m_context.ReadAttrText(element, "@type", type);
    for (const ParametersReaderTarget &target : parametersReaderTargets) {
        if (type != QLatin1String(target.name))
            continue;
        kvx::XVariant command;
        command.SetText(QString());
        project->Parameters().SetParamValue(1126, target.index, command);
        parametersReaderSwitch(*project, target.switchId, true);
    }
    std::int32_t id = -1;
    m_context.ReadInt(element, "@paramID", id);
    if (id == 1055 || id == 1056) {
        QString text;
        m_context.ReadText(element, text, 0);
        parametersReaderSwitch(*project, id, text != QLatin1String("0"));
    } else if (id == 1125) {
        QByteArray bytes;
        kvx::XIFHolder *holder = project->GetHolder();
        kvx::XBacking *backing = holder ? holder->getBacking() : nullptr;
        if (ReadBytes(element, bytes) && backing) {
            kvx::XVariant reports;
            reports.SetBytes(std::uint32_t(bytes.size()), bytes.constData());
            backing->ConvertReports(project, reports);
        }
    }
}

} // namespace ZT4
