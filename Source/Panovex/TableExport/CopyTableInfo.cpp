#include "Panovex/TableExport/CopyTableInfo.h"

#include "Panovex/TableExport/CopyTableDlg.h"
#include "Panovex/TableExport/CopyTableFields.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Services/ComparePairKeys.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/Services/ICompareCacher.h"

#include <QtCore/QHashFunctions>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration copyTableTexts(
    "Panovex", {{12124, "<Level by Level>"}, {12125, "<Hierarchy Order>"}, {12167, "<Manager>"}});

QString copyTableText(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

constexpr int copyTableRootKind = 5;
constexpr int copyTableGroupKind = 6;
constexpr int copyTableCoBoxKind = 1;

bool copyTableIsBoxKind(int kind)
{
    return kind >= 1 && kind <= 4;
}

enum class EKeyKind { none, manager, level, hierarchy, field };

/// One box's value of one key.
struct SKeyValue
{
    bool present = false;
    QString text;              ///< the manager's text
    int level = 0;             ///< the level
    XPtr<XChFieldVal> value;   ///< a field's value
    CCompareKey key;           ///< what the comparison reads of it
};

struct SSortRow
{
    XChPosition *position = nullptr;
    SKeyValue keys[CSortInfo::kKeys];
};

/// What makes two values of one key the same for its comparison: values alike in all of it
/// compare equal.
struct SKeyGroup
{
    std::int32_t typeWord = 0;
    std::int32_t kind = 0;
    std::int64_t money = 0;
    std::uint64_t numberBits = 0;
    int level = 0;
    QString text;
    bool operator==(const SKeyGroup &other) const = default;
};

struct SKeyGroupHash
{
    std::size_t operator()(const SKeyGroup &group) const
    {
        std::size_t hash = qHash(group.text);
        for (std::uint64_t part : {std::uint64_t(std::uint32_t(group.typeWord)),
                                   std::uint64_t(std::uint32_t(group.kind)),
                                   std::uint64_t(group.money), group.numberBits,
                                   std::uint64_t(std::uint32_t(group.level))})
            hash = (hash ^ std::size_t(part)) * 0x9E3779B97F4A7C15ull;
        return hash;
    }
};

constexpr int copyTableNameType = 2; ///< the low byte of a name field's type word
constexpr int copyTableNoRank = -1;  ///< a box without a value of the key

/// The group of a present value of a key of `kind`; false when its comparison reads more than
/// the group holds (a name kept as anything but a text, compared through its value).
bool copyTableGroupOf(const SKeyValue &value, EKeyKind kind, SKeyGroup &group)
{
    group = SKeyGroup{};
    switch (kind) {
    case EKeyKind::manager:
        group.text = value.text;
        return true;
    case EKeyKind::level:
        group.level = value.level;
        return true;
    case EKeyKind::field: {
        const CCompareKey &key = value.key;
        if ((key.typeWord & 0xff) == copyTableNameType && key.kind != xvText &&
            key.kind != xvEmpty)
            return false;
        group.typeWord = key.typeWord;
        group.kind = key.kind;
        group.money = key.money;
        std::memcpy(&group.numberBits, &key.number, sizeof(key.number));
        group.text = key.text;
        return true;
    }
    case EKeyKind::hierarchy:
    case EKeyKind::none:
        return true;
    }
    return true;
}

// ---- the block ----

class CBlockWriter
{
public:
    CBlockWriter(void *buffer, long length)
        : m_out(static_cast<unsigned char *>(buffer))
        , m_length(length)
    {}
    void Int(std::int32_t value)
    {
        unsigned char bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<unsigned char>((std::uint32_t(value) >> (8 * i)) & 0xFF);
        Piece(bytes, 4);
    }
    void Flag(bool value)
    {
        const unsigned char byte = value ? 1 : 0;
        Piece(&byte, 1);
    }
    void Text(const QString &text)
    {
        std::vector<unsigned char> bytes;
        bytes.reserve(std::size_t(2 * text.size() + 2));
        for (QChar unit : text) {
            bytes.push_back(static_cast<unsigned char>(unit.unicode() & 0xFF));
            bytes.push_back(static_cast<unsigned char>(unit.unicode() >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        Piece(bytes.data(), long(bytes.size()));
    }
    long Size() const { return m_size; }

private:
    void Piece(const unsigned char *bytes, long count)
    {
        if (m_out && m_size + count <= m_length)
            std::memcpy(m_out + m_size, bytes, std::size_t(count));
        m_size += count;
    }
    unsigned char *m_out;
    long m_length;
    long m_size = 0;
};

class CBlockReader
{
public:
    CBlockReader(const void *buffer, long length)
        : m_in(static_cast<const unsigned char *>(buffer))
        , m_length(length)
    {}
    bool Int(std::int32_t &value)
    {
        if (m_stopped || m_length - m_used < 4)
            return Stop();
        std::uint32_t read = 0;
        for (int i = 0; i < 4; ++i)
            read |= std::uint32_t(m_in[m_used + i]) << (8 * i);
        value = std::int32_t(read);
        m_used += 4;
        return true;
    }
    bool Flag(bool &value)
    {
        if (m_stopped || m_length - m_used < 1)
            return Stop();
        value = m_in[m_used] != 0;
        m_used += 1;
        return true;
    }
    bool Text(QString &text)
    {
        if (m_stopped)
            return false;
        QString read;
        for (long at = m_used; m_length - at >= 2; at += 2) {
            const char16_t unit = char16_t(m_in[at] | (m_in[at + 1] << 8));
            if (unit == 0) {
                text = read;
                m_used = at + 2;
                return true;
            }
            read.append(QChar(unit));
        }
        return Stop(); // no end inside the block
    }
    /// At most how many texts the rest of the block can hold (each is two bytes at least).
    long TextsLeft() const { return m_stopped ? 0 : (m_length - m_used) / 2; }
    long Used() const { return m_used; }

private:
    bool Stop()
    {
        m_stopped = true;
        return false;
    }
    const unsigned char *m_in;
    long m_length;
    long m_used = 0;
    bool m_stopped = false;
};

} // namespace

QString CCopyTableInfo::ManagerKey()
{
    static const QString key = copyTableText(12167);
    return key;
}

QString CCopyTableInfo::LevelByLevelKey()
{
    static const QString key = copyTableText(12124);
    return key;
}

QString CCopyTableInfo::HierarchyOrderKey()
{
    static const QString key = copyTableText(12125);
    return key;
}

CCopyTableInfo::CCopyTableInfo(XProject *project)
    : CSortInfoExt(project)
{}

CCopyTableInfo::~CCopyTableInfo() = default;

int CCopyTableInfo::doCopyTableDlgModal(QWidget *parent, unsigned int captionId)
{
    if (m_allFields.isEmpty())
        return zt::platform::IDCANCEL;
    CCopyTableDlg dialog(this, 72, parent, captionId);
    const int result = m_mode == modeImmediate ? dialog.RunImmediate()
                                               : zt::platform::prompter().RunModal(&dialog);
    return result == QDialog::Accepted ? zt::platform::IDOK : zt::platform::IDCANCEL;
}

int CCopyTableInfo::LevelOf(XChPosition *position)
{
    if (!position)
        return -1;
    const int kind = position->GetKind();
    if (kind == copyTableRootKind || kind == copyTableGroupKind)
        return -1;
    int level = 1;
    XPtr<XChPosition> at(position);
    XPtr<XChPosition> parent;
    while (at->GetParent(&parent) && parent) {
        const int parentKind = parent->GetKind();
        if (parentKind != copyTableRootKind && parentKind != copyTableGroupKind)
            ++level;
        at = parent;
        parent = XPtr<XChPosition>();
    }
    return level;
}

bool CCopyTableInfo::GetManagerString(QString &text, XChPosition *position,
                                      XChPosition **manager) const
{
    text.clear();
    if (manager)
        *manager = nullptr;
    if (!position)
        return false;
    // The nearest superior: the nearest ancestor that stands as a box.
    XPtr<XChPosition> superior;
    {
        XPtr<XChPosition> at(position);
        XPtr<XChPosition> parent;
        while (at->GetParent(&parent) && parent) {
            if (copyTableIsBoxKind(parent->GetKind())) {
                superior = parent;
                break;
            }
            at = parent;
            parent = XPtr<XChPosition>();
        }
    }
    if (!superior)
        return false;
    std::vector<XPtr<XChPosition>> candidates;
    if (superior->GetKind() == copyTableCoBoxKind) {
        // A co-box's managers are the boxes beside it, co-boxes left out.
        XPtr<XChPosition> above;
        XPtr<XIterator> children;
        if (superior->GetParent(&above) && above && above->GetChildren(&children))
            for (const XPtr<XObj> &object : listedObjects(children.Get()))
                if (auto *child = dynamic_cast<XChPosition *>(object.Get());
                    child && child->GetKind() != copyTableCoBoxKind)
                    candidates.emplace_back(child);
    } else {
        candidates.push_back(superior);
    }
    for (const XPtr<XChPosition> &candidate : candidates) {
        XChField *field = nullptr;
        if (!CComparer::GetFieldByName(&field, candidate.Get(), m_basedOn))
            continue;
        CComparer::GetFieldText(text, field);
        field->Release();
        if (manager) {
            *manager = candidate.Get();
            candidate->AddRef();
        }
        return true;
    }
    return false;
}

void CCopyTableInfo::SortPositions(CXPositionList *positions) const
{
    if (!positions || IsSortEmpty() || positions->IsEmpty())
        return;
    int keyCount = 0;
    EKeyKind kinds[kKeys] = {};
    for (; keyCount < kKeys && !m_sortKeys[keyCount].isEmpty(); ++keyCount) {
        const QString &key = m_sortKeys[keyCount];
        kinds[keyCount] = key == ManagerKey()          ? EKeyKind::manager
                          : key == LevelByLevelKey()   ? EKeyKind::level
                          : key == HierarchyOrderKey() ? EKeyKind::hierarchy
                                                       : EKeyKind::field;
    }
    // The field keys' definitions looked up once for every box.
    XChPosition *anyBox = nullptr;
    for (XChPosition *position : *positions)
        if ((anyBox = position) != nullptr)
            break;
    std::vector<CCopyTableFields> keyFields;
    keyFields.reserve(std::size_t(keyCount));
    for (int slot = 0; slot < keyCount; ++slot)
        keyFields.emplace_back(kinds[slot] == EKeyKind::field ? anyBox : nullptr,
                               m_sortKeys[slot]);
    // Each box's keys worked out once; the list keeps its references while the rows are made.
    std::vector<SSortRow> rows;
    rows.reserve(std::size_t(positions->GetCount()));
    for (XChPosition *position : *positions) {
        SSortRow row;
        row.position = position;
        for (int slot = 0; slot < keyCount && position; ++slot) {
            SKeyValue &value = row.keys[slot];
            switch (kinds[slot]) {
            case EKeyKind::manager:
                value.present = GetManagerString(value.text, position);
                break;
            case EKeyKind::level:
                value.present = true;
                value.level = LevelOf(position);
                break;
            case EKeyKind::field: {
                // The value of the box's field read from its definition, as the table's cells.
                CFieldDef *definition = nullptr;
                if (keyFields[std::size_t(slot)].FieldOf(CPosition::Of(position), definition) &&
                    definition)
                    value.value = box_field_value::ValueOf(position, definition);
                value.present = bool(value.value);
                if (value.present)
                    CComparer::MakeCompareKey(value.value.Get(), value.key);
                break;
            }
            case EKeyKind::hierarchy:
            case EKeyKind::none:
                value.present = true;
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    CComparePairKeys cache;
    // The order of two present values of a key, before its direction.
    auto valueOrder = [&](const SKeyValue &x, const SKeyValue &y, int slot) {
        int result = 0;
        switch (kinds[slot]) {
        case EKeyKind::manager:
            result = x.text.compare(y.text, Qt::CaseSensitive);
            break;
        case EKeyKind::level:
            result = x.level < y.level ? -1 : x.level > y.level ? 1 : 0;
            break;
        case EKeyKind::field:
            cache.Set(x.value.Get(), &x.key, y.value.Get(), &y.key);
            result = CComparer::CompareFieldVals(x.value.Get(), y.value.Get(), &cache);
            break;
        case EKeyKind::hierarchy:
        case EKeyKind::none:
            break;
        }
        return result;
    };
    // Each key's values ranked once: the values alike compared once as one group, the groups
    // sorted, and the groups that compare equal given one rank. The sort then compares ranks
    // (the values of a sort repeat, and their texts lie all over the memory).
    std::vector<std::vector<int>> ranks(static_cast<std::size_t>(keyCount));
    bool ranked = true;
    for (int slot = 0; slot < keyCount && ranked; ++slot) {
        std::unordered_map<SKeyGroup, int, SKeyGroupHash> groups;
        std::vector<const SKeyValue *> firsts; ///< the first value of each group
        std::vector<int> &rowGroups = ranks[std::size_t(slot)];
        rowGroups.assign(rows.size(), copyTableNoRank);
        SKeyGroup group;
        for (std::size_t at = 0; at < rows.size() && ranked; ++at) {
            const SKeyValue &value = rows[at].keys[slot];
            if (!value.present)
                continue;
            ranked = copyTableGroupOf(value, kinds[slot], group);
            const auto [found, made] = groups.try_emplace(std::move(group), int(firsts.size()));
            if (made)
                firsts.push_back(&value);
            rowGroups[at] = found->second;
        }
        if (!ranked)
            break;
        std::vector<int> order(firsts.size());
        for (std::size_t at = 0; at < order.size(); ++at)
            order[at] = int(at);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return valueOrder(*firsts[std::size_t(a)], *firsts[std::size_t(b)], slot) < 0;
        });
        std::vector<int> rankOfGroup(firsts.size());
        int rank = 0;
        for (std::size_t at = 0; at < order.size(); ++at) {
            if (at > 0 && valueOrder(*firsts[std::size_t(order[at - 1])],
                                     *firsts[std::size_t(order[at])], slot) != 0)
                ++rank;
            rankOfGroup[std::size_t(order[at])] = rank;
        }
        for (int &entry : rowGroups)
            if (entry != copyTableNoRank)
                entry = rankOfGroup[std::size_t(entry)];
    }
    std::vector<std::size_t> sortedRows(rows.size());
    for (std::size_t at = 0; at < sortedRows.size(); ++at)
        sortedRows[at] = at;
    if (ranked) {
        std::stable_sort(sortedRows.begin(), sortedRows.end(), [&](std::size_t a, std::size_t b) {
            for (int slot = 0; slot < keyCount; ++slot) {
                const int x = ranks[std::size_t(slot)][a];
                const int y = ranks[std::size_t(slot)][b];
                if (x == y)
                    continue;
                if (x == copyTableNoRank || y == copyTableNoRank)
                    return y == copyTableNoRank; // without a value: after, in either direction
                return m_ascending[slot] ? x < y : x > y;
            }
            return false;
        });
    } else {
        auto keyOrder = [&](const SSortRow &a, const SSortRow &b, int slot) {
            const SKeyValue &x = a.keys[slot];
            const SKeyValue &y = b.keys[slot];
            if (x.present != y.present)
                return x.present ? -1 : 1; // without a value: after, in either direction
            if (!x.present)
                return 0;
            const int result = valueOrder(x, y, slot);
            return m_ascending[slot] ? result : -result;
        };
        std::stable_sort(sortedRows.begin(), sortedRows.end(), [&](std::size_t a, std::size_t b) {
            for (int slot = 0; slot < keyCount; ++slot)
                if (const int result = keyOrder(rows[a], rows[b], slot); result != 0)
                    return result < 0;
            return false;
        });
    }
    // Refilled in the sorted order: each box's reference moves with it.
    std::vector<XChPosition *> sorted;
    sorted.reserve(rows.size());
    for (std::size_t at : sortedRows) {
        XChPosition *position = rows[at].position;
        if (position)
            position->AddRef();
        sorted.push_back(position);
    }
    rows.clear();
    positions->Clear();
    for (XChPosition *position : sorted) {
        positions->AddItemRef(position);
        if (position)
            position->Release();
    }
}

long CCopyTableInfo::GetBinaryData(void *buffer, long length) const
{
    CBlockWriter block(buffer, length);
    block.Int(kBlockVersion);
    block.Int(m_target);
    block.Int(m_reportingKind);
    block.Flag(m_headers);
    block.Int(std::int32_t(m_fields.size()));
    for (const QString &field : m_fields)
        block.Text(field);
    block.Text(m_basedOn);
    block.Int(m_mode);
    block.Int(kKeys);
    for (const QString &key : m_sortKeys)
        block.Text(key);
    for (bool ascending : m_ascending)
        block.Flag(ascending);
    block.Int(m_unicodeFile);
    return block.Size();
}

long CCopyTableInfo::SetBinaryData(const void *buffer, long length)
{
    if (!buffer || length <= 3)
        return 4;
    CBlockReader block(buffer, length);
    std::int32_t version = 0;
    block.Int(version);
    if (version >= 1) {
        std::int32_t target = 0, reportingKind = 0, count = 0, mode = 0;
        bool headers = true;
        if (block.Int(target))
            m_target = target;
        if (block.Int(reportingKind))
            m_reportingKind = reportingKind;
        if (block.Flag(headers))
            m_headers = headers;
        if (block.Int(count)) {
            // No more names than the rest of the block can hold.
            const long names = std::min<long>(std::max<std::int32_t>(count, 0), block.TextsLeft());
            QString name;
            for (long i = 0; i < names && block.Text(name); ++i)
                m_fields << name;
        }
        QString basedOn;
        if (block.Text(basedOn))
            m_basedOn = basedOn;
        if (block.Int(mode))
            m_mode = mode;
    }
    if (version >= 2) {
        std::int32_t keys = 0;
        if (block.Int(keys)) {
            keys = std::clamp<std::int32_t>(keys, 0, kKeys);
            QString key;
            for (int slot = 0; slot < keys && block.Text(key); ++slot)
                m_sortKeys[slot] = key;
            bool ascending = true;
            for (int slot = 0; slot < keys && block.Flag(ascending); ++slot)
                m_ascending[slot] = ascending;
        }
    }
    if (version >= 3) {
        std::int32_t unicodeFile = 1;
        if (block.Int(unicodeFile))
            m_unicodeFile = unicodeFile;
    }
    return block.Used();
}

} // namespace kvx
