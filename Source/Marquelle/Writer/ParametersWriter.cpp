#include "Marquelle/Writer/ParametersWriter.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Expression/ExprFieldMap.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace ZT4 {

namespace {

constexpr int parametersFaceBytes = 32;
constexpr int parametersRecordSize = 64;
constexpr qsizetype parametersWholeLimit = 80;
constexpr qsizetype parametersPiece = 72;

void parametersPut32(QByteArray &record, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[at + i] = char((value >> (8 * i)) & 0xFF);
}

/// The text look of an item read as the second text look (kind 28), every member asked for: an
/// index column fills only the members asked.
kvx::CTextStyle parametersItemLook(kvx::XObj *item)
{
    kvx::XPropAuto<kvx::CPropT<kvx::CTextStyle, kvx::xpTextStyle2>> look(
        kvx::CTextStyle::AllMembers);
    if (kvx::CDataUnknown *object = item ? item->AsDataUnknown() : nullptr)
        object->GetProp(&look, false);
    return look;
}

/// The field definition of the project under `id`, or null.
kvx::XPtr<kvx::XChFieldDef> parametersFieldOf(kvx::XProject *project, int id)
{
    kvx::XChFieldDef *raw = nullptr;
    kvx::XPtr<kvx::XChFieldDef> field;
    if (project && project->GetFieldDef(id, &raw) && raw) {
        field.Assign(raw);
        raw->Release();
    }
    return field;
}

/// The field map the host's report conversion names fields through: each field by its model
/// identifier, which the document's field definitions carry and a reader gives the fields it
/// makes.
class ParametersReportFields final : public expression::IFieldMap
{
public:
    int GetFieldIndex(kvx::XObj *fieldDef) override
    {
        kvx::CFieldDef *definition = fieldDef ? kvx::CFieldDef::Of(fieldDef) : nullptr;
        return definition ? int(definition->GetId()) : -1;
    }
    bool FindFieldType(kvx::XObj *, int &) override { return false; }
    bool FindVariableKind(std::int32_t, std::int32_t &) override { return false; }
};

bool parametersHasReports(kvx::CProject &project)
{
    kvx::XPtr<kvx::XIterator> reports;
    project.GetReports(&reports);
    if (!reports)
        return false;
    reports->Reset();
    kvx::XPtr<kvx::XObj> first;
    return reports->Next(first);
}

} // namespace

CParametersWriter::CParametersWriter(CBodyWriter &writer, kvx::XProject *project,
                                     _xmlNode *parameters)
    : m_writer(writer)
    , m_project(project)
    , m_parameters(parameters)
{}

QByteArray CParametersWriter::FontRecord(const kvx::CTextStyle &style)
{
    QByteArray record(parametersRecordSize, '\0');
    const zt::platform::LogFontW &font = style.m_font;
    parametersPut32(record, 0, std::uint32_t(font.lfHeight));
    parametersPut32(record, 4, std::uint32_t(font.lfWidth));
    parametersPut32(record, 8, std::uint32_t(font.lfEscapement));
    parametersPut32(record, 12, std::uint32_t(font.lfOrientation));
    parametersPut32(record, 16, std::uint32_t(font.lfWeight));
    const std::uint8_t bytes[] = {font.lfItalic,        font.lfUnderline,     font.lfStrikeOut,
                                  font.lfCharSet,       font.lfOutPrecision,  font.lfClipPrecision,
                                  font.lfQuality,       font.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        record[20 + i] = char(bytes[i]);
    // The face goes character by character: one that no longer fits in the 32 bytes ends it,
    // so a double-byte face is never cut inside a character.
    const QString face = style.FaceName();
    QByteArray name;
    for (qsizetype at = 0; at < face.size();) {
        const qsizetype length =
            face[at].isHighSurrogate() && at + 1 < face.size() && face[at + 1].isLowSurrogate()
                ? 2
                : 1;
        const QByteArray character =
            zt::platform::unicodeToCodePage(QStringView(face).mid(at, length), 0);
        if (name.size() + character.size() > parametersFaceBytes)
            break;
        name += character;
        at += length;
    }
    std::memcpy(record.data() + 28, name.constData(), size_t(name.size()));
    parametersPut32(record, 60, style.m_color);
    return record;
}

QByteArray CParametersWriter::FontRecordText(const QByteArray &record)
{
    const QByteArray twice =
        ZTML::CValueForms::EncodeA85(ZTML::CValueForms::EncodeA85(record));
    if (twice.size() <= parametersWholeLimit)
        return twice;
    QByteArray text;
    for (qsizetype at = 0; at < twice.size(); at += parametersPiece)
        text += "\n    " + twice.mid(at, parametersPiece);
    return text + "\n    ";
}

_xmlNode *CParametersWriter::newParameter(int id)
{
    _xmlNode *parameter = m_writer.CreateElement("parameter");
    if (!m_writer.AppendIndented(m_parameters, parameter, m_indent) ||
        !m_writer.SetAttribute(parameter, "paramID", ZTML::CValueForms::FormatInteger(id)))
        return nullptr;
    return parameter;
}

bool CParametersWriter::writeLook(int id, const kvx::CTextStyle &style)
{
    return writeBytes(id, FontRecord(style));
}

bool CParametersWriter::writeBytes(int id, const QByteArray &bytes)
{
    _xmlNode *parameter = newParameter(id);
    return parameter && m_writer.AppendCData(parameter, FontRecordText(bytes)) &&
           m_writer.SetAttribute(parameter, "filter", QStringLiteral("A85"));
}

bool CParametersWriter::writeList(int id, const QString &list)
{
    _xmlNode *parameter = newParameter(id);
    if (!parameter)
        return false;
    bool escaped = false;
    const QString text = ZTML::CValueForms::EscapeTab(list, escaped);
    return m_writer.AppendText(parameter, text) &&
           (!escaped || m_writer.SetAttribute(parameter, "filter", QStringLiteral("tab")));
}

/// The first list of `lists` (an index or a profile): the look of its first item as `lookId`
/// and one line an item whose field exists as `listId`, the line made by `line`. Nothing for
/// a project without such a list or a list without items.
template <class List, class Item, class Line>
bool CParametersWriter::writeFirstList(kvx::XIterator *lists, int lookId, int listId, Line line)
{
    kvx::XPtr<List> first;
    if (!lists || !NextAs(lists, first) || !first)
        return true;
    kvx::XPtr<kvx::XIterator> items;
    first->GetItems(&items);
    kvx::XPtr<Item> item;
    if (!items || !NextAs(items.Get(), item) || !item)
        return true;
    if (!writeLook(lookId, parametersItemLook(item.Get())))
        return false;
    QString list;
    items->xiRestart();
    while (NextAs(items.Get(), item) && item) {
        kvx::XPtr<kvx::XChFieldDef> field = parametersFieldOf(m_project, item->GetId());
        if (field)
            list += line(*field, *item) + QLatin1Char('\n');
    }
    return writeList(listId, list);
}

bool CParametersWriter::WriteIndexParameters()
{
    kvx::CProject *project = kvx::ProjectObject(m_project);
    if (!project)
        return true;
    kvx::XPtr<kvx::XIterator> indexes;
    project->GetIndexes(&indexes);
    return writeFirstList<kvx::XChIndex, kvx::XChIndexItem>(
        indexes.Get(), 1081, 1071,
        [](kvx::XChFieldDef &field, kvx::XChIndexItem &) { return QString::number(field.GetId()); });
}

bool CParametersWriter::WriteProfileParameters()
{
    kvx::CProject *project = kvx::ProjectObject(m_project);
    if (!project)
        return true;
    kvx::XPtr<kvx::XIterator> profiles;
    project->GetProfiles(&profiles);
    return writeFirstList<kvx::XChProfile, kvx::XChProfileItem>(
        profiles.Get(), 1082, 1072, [](kvx::XChFieldDef &field, kvx::XChProfileItem &item) {
            return QString::number(field.GetId()) + QLatin1Char(' ') + GetObjectName(&item);
        });
}

bool CParametersWriter::WriteSwitch(int id)
{
    kvx::CProject *project = kvx::ProjectObject(m_project);
    kvx::XVariant value;
    if (!project || !project->Parameters().GetParamValue(id, -1, value))
        return true;
    const int kind = value.GetKind();
    if (kind != kvx::xvInt && kind != kvx::xvInt64 && kind != kvx::xvBool)
        return true;
    const bool on = kind == kvx::xvBool ? value.GetBool()
                    : kind == kvx::xvInt ? value.GetInt() != 0
                                         : value.GetInt64() != 0;
    _xmlNode *parameter = newParameter(id);
    return parameter && m_writer.AppendText(parameter, on
                                                           ? QStringLiteral("1")
                                                           : QStringLiteral("0"));
}

bool CParametersWriter::WriteReports()
{
    kvx::CProject *project = kvx::ProjectObject(m_project);
    if (!project || !parametersHasReports(*project))
        return true;
    kvx::XIFHolder *holder = project->GetHolder();
    kvx::XBacking *backing = holder ? holder->getBacking() : nullptr;
    if (!backing)
        return true;
    ParametersReportFields fields;
    kvx::XVariant block;
    backing->ConvertReports(project, block, &fields);
    if (block.GetKind() != kvx::xvBytes || !block.GetBytes() || block.GetBytesLength() == 0)
        return true;
    return writeBytes(1125, QByteArray(reinterpret_cast<const char *>(block.GetBytes()),
                                       qsizetype(block.GetBytesLength())));
}

} // namespace ZT4
