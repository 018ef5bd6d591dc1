#include "Tessarin/Contours/ZTContourRecords.h"

#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTBoxIndex.h"
#include "Tessarin/Elements/ZTContourStyles.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kvx {

namespace contour_records {
/// A hash of the values' bits (FNV-1a over the nine words).
std::uint64_t hashOf(const double (&values)[9])
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const double value : values) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    return hash;
}

bool sameBits(const double (&a)[9], const double (&b)[9])
{
    return std::memcmp(a, b, sizeof a) == 0;
}

/// Gives the whole pages of `records` back to the system: the list stays where it is (with
/// its size), its pages come fresh (zero) at their next touch, and it is filled anew before
/// it is read. The lists keep their places in the memory, as the walks after an edit found
/// them: lists made again elsewhere made the whole layout after an edit about 2 % slower.
template <class T> void givePagesBack(ZTRecordList<T> &records)
{
#if defined(__linux__)
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(records.data());
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + records.size() * sizeof(T)) / page * page;
    if (end > first)
        ::madvise(reinterpret_cast<void *>(first), end - first, MADV_DONTNEED);
#else
    (void)records;
#endif
}

#ifndef NDEBUG
/// Every part each record of `walked` holds, the record of `kept` of the same number holds
/// alike (it may hold more), with the numbering's counts.
bool holdsWalked(const ZTRecordList<SZTRecordChoice> &kept,
                 const ZTRecordList<SZTRecordChoice> &walked)
{
    if (kept.size() != walked.size())
        return false;
    for (std::size_t at = 0; at < kept.size(); ++at) {
        const SZTRecordChoice &now = kept[at];
        const SZTRecordChoice &then = walked[at];
        const std::uint16_t parts = then.parts;
        if ((parts & ~now.parts) != 0 || now.contours != then.contours ||
            now.branchEnd != then.branchEnd)
            return false;
        if ((parts & CZTContourStyles::cpFlags) &&
            (now.flags != then.flags || now.condFlags != then.condFlags))
            return false;
        if ((parts & CZTContourStyles::cpBranch) && now.employeeStyle != then.employeeStyle)
            return false;
        if ((parts & CZTContourStyles::cpCount) &&
            (now.others != then.others || now.assistantChildren != then.assistantChildren))
            return false;
    }
    return true;
}
#endif

/// A numbering's serial: never 0 (a node not numbered holds 0), never one given before in
/// the process (until the 32 bits wrap).
std::uint32_t nextSerial()
{
    static std::atomic<std::uint32_t> last{0};
    std::uint32_t serial = last.fetch_add(1, std::memory_order_relaxed) + 1;
    while (serial == 0)
        serial = last.fetch_add(1, std::memory_order_relaxed) + 1;
    return serial;
}
} // namespace contour_records

void CZTContourRecords::renumber(CZTGroupBox *root, std::uint32_t epoch)
{
    // The numbering's walk is a first touch of every node and of its child list: an epoch
    // after an edit of values alone (most of them) finds the tree as it was numbered, and
    // its records are only emptied.
    IElementHost *chart = root ? root->GetChart() : nullptr;
    const std::uint64_t changes = chart ? chart->BoxIndex().Changes() : 0;
    m_keptOverSizes = false;
    if (chart && m_treeRoot == root && m_treeChanges == changes && m_serial != 0) {
        m_keptOverSizes = epoch == m_keptInto && m_epoch != 0 && m_epoch == m_keptFrom;
        emptyRecords(m_keptOverSizes);
    } else {
        // The records' first numbering is a chart's first layout (RunClosed).
        m_giveBackAnswers = m_serial == 0;
        number(root);
        m_treeRoot = chart ? root : nullptr;
        m_treeChanges = changes;
        m_numberedFor = epoch;
    }
    m_epoch = epoch;
}

void CZTContourRecords::restartSpacingSets()
{
    m_spacingSets.assign(1, SSpacingSet{});
    m_spacingByHash.clear();
    m_spacingByHash.emplace(contour_records::hashOf(m_spacingSets.front().values), 0);
    m_lastSpacingSet = 0;
}

void CZTContourRecords::emptyRecords(bool keepStyled)
{
    // What the numbering noted of the tree stays; every answer of the epoch before goes, but
    // the choice and spacing records (with the spacing sets) over a step that only sized
    // boxes: they are made of the nodes' kept styles alone, which such an epoch takes over.
    if (!keepStyled) {
        for (SZTRecordChoice &choice : m_choice) {
            SZTRecordChoice empty;
            empty.contours = choice.contours;
            empty.branchEnd = choice.branchEnd;
            choice = empty;
        }
        std::fill(m_spacing.begin(), m_spacing.end(), SZTRecordSpacing{});
        restartSpacingSets();
    }
    holdAnswers();
    m_giveBackAnswers = false;
    m_lastNode = nullptr;
}

void CZTContourRecords::giveBackAnswers()
{
    // The spacing records stay: an epoch opened by a step that only sized boxes takes them
    // over (KeepOverSizesInto), the first step after a chart's first layout too.
    contour_records::givePagesBack(m_incoming);
    contour_records::givePagesBack(m_measuring);
    m_answersHeld = false;
    m_giveBackAnswers = false;
}

void CZTContourRecords::holdAnswers()
{
    std::fill(m_incoming.begin(), m_incoming.end(), SZTRecordIncoming{});
    std::fill(m_measuring.begin(), m_measuring.end(), SZTRecordMeasuring{});
    m_answersHeld = true;
}

std::uint32_t CZTContourRecords::ChoicesWalked(std::uint32_t epoch)
{
    const bool keptWalked = m_keptOverSizes && m_choicesWalkedFor == m_keptFrom;
    m_choicesWalkedFor = epoch;
    if (m_walkedChoicesEpoch != 0 && m_walkedChoicesSerial == m_serial) {
        // Taken over from the epoch before, whose walk answered beside the copy: that walk
        // left the records as the copy (it compared them equal or copied them), and since then
        // a record only took parts it did not hold (fillChoice: nothing else writes one but
        // the numbering and the emptying). Each part is what the node's styles answer, none
        // of which a step that only sized boxes moves: it writes a box's least size or widest
        // width alone (its own look), the rules give nothing (the flags with conditions read
        // the box's own options), and the tree, the child lists and the branch layouts the
        // counts read are as they were; the children and branch ends are the numbering's.
        // So the records answer every part the copy holds as the copy does, as this walk
        // would have filled them over emptied records; the parts beyond (a later question's
        // below a collapsed box) hold what that question would read again, which a
        // comparison would count.
        if (keptWalked) {
            assert(contour_records::holdsWalked(m_choice, m_walkedChoices) &&
                   "choice records kept over a step that only sized boxes answer otherwise");
            return m_walkedChoicesEpoch;
        }
        if (m_walkedChoices == m_choice)
            return m_walkedChoicesEpoch;
    }
    if (m_numberedFor == epoch) {
        // A tree numbered for this epoch (a chart's first layout, or a changed tree) keeps no
        // copy: only an epoch over a kept numbering, after an edit, starts one, so that a
        // chart laid out once holds nothing more.
        ZTRecordList<SZTRecordChoice>().swap(m_walkedChoices);
        m_walkedChoicesEpoch = 0;
        return epoch;
    }
    m_walkedChoices = m_choice;
    m_walkedChoicesEpoch = epoch;
    m_walkedChoicesSerial = m_serial;
    return epoch;
}

void CZTContourRecords::SetSpacing(SZTRecordSpacing &record, const double (&values)[9])
{
    SSpacingSet set;
    std::memcpy(set.values, values, sizeof set.values);
    record.spacingSet = internSpacing(set);
    record.spacingFound = true;
}

std::uint32_t CZTContourRecords::internSpacing(const SSpacingSet &set)
{
    // Nodes near each other in tree order mostly share a set: the last one given answers
    // without the hash.
    if (contour_records::sameBits(m_spacingSets[m_lastSpacingSet].values, set.values))
        return m_lastSpacingSet;
    m_lastSpacingSet = findSpacing(set);
    return m_lastSpacingSet;
}

std::uint32_t CZTContourRecords::findSpacing(const SSpacingSet &set)
{
    const std::uint64_t hash = contour_records::hashOf(set.values);
    if (const auto found = m_spacingByHash.find(hash); found != m_spacingByHash.end()) {
        if (contour_records::sameBits(m_spacingSets[found->second].values, set.values))
            return found->second;
        // Another set of the same hash: the sets are few, look through them.
        for (std::size_t i = 0; i < m_spacingSets.size(); ++i)
            if (contour_records::sameBits(m_spacingSets[i].values, set.values))
                return std::uint32_t(i);
    }
    const auto index = std::uint32_t(m_spacingSets.size());
    m_spacingSets.push_back(set);
    m_spacingByHash.emplace(hash, index);
    return index;
}

void CZTContourRecords::number(CZTGroupBox *root)
{
    m_choice.clear();
    m_spacing.clear();
    m_incoming.clear();
    m_measuring.clear();
    m_order.clear();
    restartSpacingSets();
    m_lastNode = nullptr;
    // Unique in the process: a node numbered by another chart's records, or by these in an
    // earlier numbering, never holds it.
    m_serial = contour_records::nextSerial();
    if (!root)
        return;
    // Depth first, a node before its children and the children in list order: the order the
    // engine's walks take. Each node on the stack with its parent's number.
    struct SPending
    {
        CZTGroupBox *node;
        std::uint32_t parent;
    };
    std::vector<SPending> stack{{root, none}};
    std::vector<std::uint32_t> parents;
    while (!stack.empty()) {
        const SPending pending = stack.back();
        stack.pop_back();
        CZTGroupBox *node = pending.node;
        const auto index = std::uint32_t(m_order.size());
        node->SetRecordIndex(index, m_serial);
        m_order.push_back(reinterpret_cast<std::uintptr_t>(node) | (node->AsBox() ? boxBit : 0));
        parents.push_back(pending.parent);
        CZTGroupBoxList &children = node->GetChildList();
        const std::size_t mark = stack.size();
        for (CZTGroupBox *child : children)
            stack.push_back({child, index});
        SZTRecordChoice &choice = m_choice.emplace_back();
        choice.contours = int(stack.size() - mark);
        choice.branchEnd = index + 1;
        // Reversed, so that the first child comes off the stack first.
        for (std::size_t low = mark, high = stack.size(); low + 1 < high; ++low, --high)
            std::swap(stack[low], stack[high - 1]);
    }
    // A branch ends where its last node's does: each node after its parent, so that from the
    // last number to the first every branch is complete before its parent takes its end.
    for (std::size_t i = m_choice.size(); i-- > 1;) {
        SZTRecordChoice &parent = m_choice[parents[i]];
        parent.branchEnd = std::max(parent.branchEnd, m_choice[i].branchEnd);
    }
    m_spacing.resize(m_order.size());
    m_incoming.resize(m_order.size());
    m_measuring.resize(m_order.size());
    m_answersHeld = true;
}

} // namespace kvx
