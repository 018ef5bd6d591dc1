// The project style as a design kind: its yes/no members and the embedded drawing mode travel
// packed into one word (older files know only the older switches), its texts and its block of
// identifying fields as records of their own. Changes raise their notices on the project, not
// on the item.

#include "Corvalin/Designs/DesignKindRecords.h"
#include "Corvalin/Designs/DesignKindTable_p.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XVariant.h"

#include <QByteArray>

namespace kvx::design_kind_table {

namespace design_project_kind {

using namespace design_records;

constexpr int packedTag = 516;
constexpr int olderPackedTag = 164;
constexpr int drawingModeTag = 500;
constexpr int identifyingTag = 785;
constexpr int text7Tag = 867;
/// The switches older files do not know.
constexpr std::int32_t newerSwitches = 0xF0000;
/// What an older word may carry: the older switches and the drawing mode.
constexpr std::int32_t olderWordMask = 0xF07F;
constexpr std::int32_t drawingModeBit = CProjectStyle::mEmbeddedDrawingMode;
constexpr std::int32_t firstVersionWithNewerSwitches = fileVersion7;
constexpr std::int32_t lastVersionWithoutText7 = fileVersion9Beta;

struct TextRecord
{
    int tag;
    std::int32_t member;
};
constexpr TextRecord textRecords[] = {{339, CProjectStyle::mText1},
                                      {355, CProjectStyle::mReportTitle},
                                      {371, CProjectStyle::mText3},
                                      {387, CProjectStyle::mText4},
                                      {403, CProjectStyle::mText5}};

/// The switches of `style` and its drawing mode, packed; each switch taken from `given` when it
/// defines it (null: from `style` alone).
std::int32_t packedWord(const CProjectStyle &style, const CProjectStyle *given = nullptr)
{
    std::int32_t word = 0;
    for (std::int32_t bit = 1; bit <= CProjectStyle::mFieldDefsLocked; bit <<= 1) {
        if (!(bit & CProjectStyle::byteMembers))
            continue;
        const CProjectStyle &from = given && (given->m_members & bit) ? *given : style;
        if (*from.ByteOf(bit))
            word |= bit;
    }
    const CProjectStyle &modeFrom = given && (given->m_members & drawingModeBit) ? *given : style;
    if (modeFrom.m_embeddedDrawingMode == 1)
        word |= drawingModeBit;
    return word;
}

QByteArray bytesIn(const XVariant &value)
{
    if (value.GetKind() != xvBytes || value.GetBytesLength() == 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(value.GetBytes()),
                      static_cast<qsizetype>(value.GetBytesLength()));
}

void noteProjectChange(CDesignItem &item, int mask)
{
    CProjectServices *project = ProjectOf(&item);
    if (CDataFactory *factory = factoryOf(item))
        factory->RecordObjectChange(project ? &project->Root() : nullptr, mask);
}

void setProject(CDesignItem &item, XProperty &given)
{
    auto *project = ExactCast<CProjectStyle>(&given);
    auto *own = heldStyle<CProjectStyle>(item);
    if (!project || !own)
        return;
    const std::int32_t mode = (project->m_members & drawingModeBit) ? project->m_embeddedDrawingMode
                                                                    : own->m_embeddedDrawingMode;
    feedValue<std::int32_t>(item, packedTag, packedWord(*own, project));
    feedValue<std::int32_t>(item, drawingModeTag, mode);
    for (const TextRecord &record : textRecords) {
        if (!(project->m_members & record.member))
            continue;
        const XVariant &text = *project->ValueOf(record.member);
        if (text.GetKind() == xvText)
            feedText(item, record.tag, text.GetText());
        else
            item.SetFieldValue(record.tag, nullptr, 0);
    }
    if (project->m_members & CProjectStyle::mIdentifyingFields) {
        const QByteArray bytes = bytesIn(project->m_identifyingFields);
        item.SetFieldValue(identifyingTag, bytes.isEmpty() ? nullptr : bytes.constData(),
                           static_cast<int>(bytes.size()));
    }
    if (project->m_members & CProjectStyle::mText7)
        feedText(item, text7Tag, textIn(project->m_text7));
}

void writeProject(CDesignItem &item, XAction &writer, std::int32_t version)
{
    auto *own = readStyle<CProjectStyle>(item);
    if (!own)
        return;
    const std::int32_t word = packedWord(*own);
    if (version < firstVersionWithNewerSwitches)
        writeValue<std::int32_t>(writer, olderPackedTag, word & ~newerSwitches);
    else
        writeValue<std::int32_t>(writer, packedTag, word);
    writeValue<std::int32_t>(writer, drawingModeTag, own->m_embeddedDrawingMode);
    for (const TextRecord &record : textRecords)
        writeText(writer, record.tag, textIn(*own->ValueOf(record.member)));
    const QByteArray bytes = bytesIn(own->m_identifyingFields);
    writer.OnField(identifyingTag, bytes.isEmpty() ? nullptr : bytes.constData(),
                   static_cast<int>(bytes.size()));
    if (version > lastVersionWithoutText7)
        writeText(writer, text7Tag, textIn(own->m_text7));
}

void readPacked(CDesignItem &item, CProjectStyle &own, int tag, const void *data)
{
    if (!data)
        return;
    std::int32_t word = scalarOf<std::int32_t>(data);
    std::int32_t present = packedWord(own);
    if (tag == olderPackedTag) {
        word &= olderWordMask;
        present &= ~newerSwitches;
    }
    if (word == present)
        return;
    recordChange(item, packedTag, &present, &word);
    for (std::int32_t bit = 1; bit <= CProjectStyle::mFieldDefsLocked; bit <<= 1) {
        if (bit & CProjectStyle::byteMembers)
            *own.ByteOf(bit) = (word & bit) ? 1 : 0;
    }
    own.m_embeddedDrawingMode = (word & drawingModeBit) ? 1 : -1;
    const std::int32_t changed = present ^ word;
    if (changed & CProjectStyle::mShowHiddenFields)
        noteProjectChange(item, 0x10000);
    else if (changed & CProjectStyle::mShowHiddenBoxes)
        noteProjectChange(item, 0x20000);
    else if (changed & (CProjectStyle::mShowSymbols | CProjectStyle::mSetting2 |
                        CProjectStyle::mShowHiddenLines | CProjectStyle::mShowPageLines))
        noteProjectChange(item, 0x40000);
    if (changed & CProjectStyle::mSetting10)
        noteProjectChange(item, 0x200000);
    if (changed & CProjectStyle::mShowGrid)
        noteProjectChange(item, 0x40000);
    if (changed & CProjectStyle::mShowRuler)
        noteProjectChange(item, 2048);
    if (changed & CProjectStyle::mShowComments)
        noteProjectChange(item, 0x40000);
}

void readIdentifying(CDesignItem &item, CProjectStyle &own, const void *data, int count)
{
    const QByteArray given =
        data && count > 0 ? QByteArray(static_cast<const char *>(data), count) : QByteArray();
    const QByteArray present = bytesIn(own.m_identifyingFields);
    if (given == present)
        return;
    // An empty side is recorded as an empty value, never as none: the undo record keeps a
    // side only for data it is given, and a mapping made where there was none must be
    // undone to none (constData() is never null).
    recordChange(item, identifyingTag, present.constData(), given.constData(),
                 static_cast<int>(present.size()), static_cast<int>(given.size()));
    own.m_identifyingFields.SetBytes(static_cast<std::uint32_t>(given.size()), given.constData());
    noteProjectChange(item, 4);
}

int readProject(CDesignItem &item, int tag, const void *data, int count)
{
    auto *own = heldStyle<CProjectStyle>(item);
    if (!own)
        return 0;
    switch (tag) {
    case packedTag:
    case olderPackedTag:
        readPacked(item, *own, tag, data);
        break;
    case drawingModeTag:
        readValue<std::int32_t>(item, tag, own->m_embeddedDrawingMode, data);
        break;
    case identifyingTag:
        readIdentifying(item, *own, data, count);
        break;
    case text7Tag:
        if (readText(item, tag, own->m_text7, data, count) != 0)
            noteProjectChange(item, 0x8000);
        break;
    default:
        for (const TextRecord &record : textRecords) {
            if (record.tag == tag)
                readText(item, tag, *own->ValueOf(record.member), data, count);
        }
        break;
    }
    // The project style raises its notices on the project itself.
    return 0;
}

} // namespace design_project_kind

void AddProjectKind(KindTable &table)
{
    using namespace design_project_kind;
    table[xpProjectStyle] = {&InitPlainly, &setProject, &writeProject, &readProject};
}

} // namespace kvx::design_kind_table
