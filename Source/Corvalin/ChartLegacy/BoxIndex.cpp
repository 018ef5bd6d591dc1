#include "Corvalin/ChartLegacy/BoxIndex.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/LegacyRecordFields.h"

namespace ZTX {

namespace {

constexpr int boxIndexBroken = 136;
constexpr std::uint16_t boxIndexGroupStart = 0x4006;
constexpr std::uint16_t boxIndexGroupEnd = 0x6006;
constexpr std::uint16_t boxIndexShortFields = 0x4008;
constexpr std::uint16_t boxIndexLongFields = 0x4017;

bool boxIndexInFields(std::uint16_t groupTop)
{
    return groupTop == boxIndexShortFields || groupTop == boxIndexLongFields;
}

} // namespace

CBoxIndex::CBoxIndex()
    : m_entries(std::size_t(boxLimit))
{}

CBoxIndex::~CBoxIndex() = default;

const CLegacyBoxEntry *CBoxIndex::Find(std::uint16_t number) const
{
    return m_entries[number].get();
}

void CBoxIndex::OnIndexRecord(std::uint16_t tag, const CLegacyRecordFields &fields,
                              std::uint16_t groupTop)
{
    switch (tag) {
    case boxIndexGroupStart:
    case boxIndexGroupEnd:
        m_current = nullptr;
        return;
    case 0x41: {
        // The header's fields that the tree reads: the number at 8, the branch cases at 12,
        // 14 and 16.
        fields.RequireDeclared(17);
        const std::uint16_t number = fields.U16(8);
        if (m_entries[number])
            CReader::Fail(boxIndexBroken);
        m_entries[number] = std::make_unique<CLegacyBoxEntry>();
        m_current = m_entries[number].get();
        m_current->header = fields.Data();
        m_current->headerLength = fields.Length();
        ++m_count;
        return;
    }
    case 0x42:
        fields.RequireDeclared(18);
        if (!m_current)
            CReader::Fail(boxIndexBroken);
        m_current->branch = fields.Data();
        m_current->branchLength = fields.Length();
        return;
    case 0x50:
        if (!m_current)
            CReader::Fail(boxIndexBroken);
        m_current->links.push_back(fields.U16(0) | (std::uint32_t(plainLinkKind) << 16));
        return;
    case 0x51: {
        fields.RequireDeclared(4);
        if (!m_current || m_current->links.empty() ||
            CLegacyBoxEntry::LinkKind(m_current->links.back()) != plainLinkKind)
            CReader::Fail(boxIndexBroken);
        std::uint32_t &link = m_current->links.back();
        link = (link & 0xFFFF) | (std::uint32_t(fields.U16(2)) << 16);
        return;
    }
    default:
        CheckBoxRecord(tag, fields, groupTop);
        return;
    }
}

void CBoxIndex::CheckBoxRecord(std::uint16_t tag, const CLegacyRecordFields &fields,
                               std::uint16_t groupTop)
{
    const bool inFields = boxIndexInFields(groupTop);
    switch (tag) {
    case 0x11:
        if (groupTop == boxIndexShortFields)
            fields.Require(2);
        else if (groupTop == boxIndexLongFields)
            fields.Require(4);
        return;
    case 0x53:
    case 0x54:
    case 0x56:
    case 0x92:
    case 0x93:
    case 0x94:
    case 0x9A:
        fields.RequireDeclared(2);
        return;
    case 0x61:
        fields.Require(8);
        return;
    case 0x70:
        if (inFields)
            fields.Require(8);
        return;
    case 0x9E:
        if (inFields)
            fields.Require(4);
        return;
    case 0x71:
    case 0x80:
    case 0x99:
        if (inFields)
            fields.RequireDeclared(2);
        return;
    case 0x87:
    case 0xA6:
        fields.Require(2);
        return;
    case 0xA1:
        fields.Require(4);
        return;
    default:
        return;
    }
}

} // namespace ZTX
