#pragma once
// ZT4_WRITE::CRecordList: the records of one style kind in order of first use. Collecting a
// candidate answers the first stored record equal to it, or appends a copy numbered with the
// list's new length. The answer is defined as a scan from the first record to the last (the
// first equal one wins); a chart of many boxes collects once per box, so the list keeps an
// index beside the records that gives exactly the scan's answer without scanning:
//
//   records are bucketed by their exact hash and, for each nearly compared real, by a cell of
//   twice the nearly-equal tolerance, so two equal records lie in the same or neighbouring
//   cells. A lookup gathers the buckets of the neighbouring cells (3^k of them for k reals)
//   and the records whose reals are too large or not finite to bucket, and answers the
//   lowest-numbered one that is equal. Equality itself is always the record's IsEqual.

#include "Marquelle/Writer/StyleRecord.h"

#include <QtCore/QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

struct _xmlNode;

namespace ZT4 {
class CBodyWriter;
}

namespace ZT4_WRITE {

template <class Record> class CRecordList
{
public:
    static constexpr std::size_t notFound = std::numeric_limits<std::size_t>::max();

    /// The stored record equal to `candidate`, appended and numbered when there is none.
    const Record &LookupOrAdd(const Record &candidate)
    {
        // Boxes one after the other mostly collect the same record: a candidate exactly the
        // last one (its reals bit for bit) has the last answer, since records only ever come
        // after it.
        if (m_last && isLast(candidate))
            return m_records[m_lastPosition];
        std::size_t found = Find(candidate);
        if (found == notFound) {
            m_records.push_back(candidate);
            m_records.back().SetNumber(std::int32_t(m_records.size()));
            found = m_records.size() - 1;
            addToIndex(found);
        }
        m_last.emplace(candidate);
        m_lastPosition = found;
        return m_records[found];
    }

    /// The position of the first stored record equal to `candidate`, by the index (equality
    /// is the record's IsEqual: reals within kvx::NearlyEqual).
    std::size_t Find(const Record &candidate) const
    {
        std::size_t best = notFound;
        for (std::size_t position : m_unbucketed) {
            if (position < best && m_records[position].IsEqual(candidate))
                best = position;
        }
        std::int64_t cells[maxReals];
        if (!cellsOf(candidate, cells))
            return best;
        const int reals = candidate.NearlyComparedCount();
        int neighbours = 1;
        for (int i = 0; i < reals; ++i)
            neighbours *= 3;
        for (int n = 0; n < neighbours; ++n) {
            std::int64_t shifted[maxReals];
            int rest = n;
            for (int i = 0; i < reals; ++i) {
                shifted[i] = cells[i] + (rest % 3) - 1;
                rest /= 3;
            }
            const auto bucket = m_buckets.find(keyOf(candidate.ExactHash(), shifted, reals));
            if (bucket == m_buckets.end())
                continue;
            // A bucket holds its records in list order: the first equal one is its best.
            for (std::size_t position : bucket->second) {
                if (position >= best)
                    break;
                if (m_records[position].IsEqual(candidate)) {
                    best = position;
                    break;
                }
            }
        }
        return best;
    }

    /// The position of the first stored record equal to `candidate`, by scanning the list.
    std::size_t FindByScan(const Record &candidate) const
    {
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            if (m_records[i].IsEqual(candidate))
                return i;
        }
        return notFound;
    }

    /// Writes every record into `list` in list order, then the line feed before the list's
    /// end; false at the first record or step that fails.
    template <class Writer = ZT4::CBodyWriter>
    bool WriteAll(Writer &writer, _xmlNode *list, const QString &indent) const
    {
        for (const Record &record : m_records) {
            if (!record.Write(writer, list, indent))
                return false;
        }
        return writer.AppendIndent(list, QString());
    }

    const std::vector<Record> &Records() const { return m_records; }
    std::size_t Size() const { return m_records.size(); }

private:
    static constexpr int maxReals = 4;
    /// Reals at or beyond this magnitude are not bucketed: their spacing is far wider than
    /// the tolerance, so they equal only themselves.
    static constexpr double largestBucketed = 1073741824.0;
    static constexpr double cellWidth = 2.0 * 1.1920928955078125e-07 / 144.0;

    static bool cellsOf(const Record &record, std::int64_t *cells)
    {
        const int reals = record.NearlyComparedCount();
        if (reals > maxReals)
            return false;
        for (int i = 0; i < reals; ++i) {
            const double value = record.NearlyCompared(i);
            if (!(std::fabs(value) < largestBucketed))
                return false;
            cells[i] = std::int64_t(std::floor(value / cellWidth));
        }
        return true;
    }

    static std::uint64_t keyOf(std::size_t hash, const std::int64_t *cells, int reals)
    {
        std::uint64_t key = std::uint64_t(hash) * 0x9E3779B97F4A7C15ull;
        for (int i = 0; i < reals; ++i) {
            key ^= std::uint64_t(cells[i]) + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2);
        }
        return key;
    }

    bool isLast(const Record &candidate) const
    {
        const int reals = candidate.NearlyComparedCount();
        if (reals != m_last->NearlyComparedCount())
            return false;
        for (int i = 0; i < reals; ++i) {
            const double mine = m_last->NearlyCompared(i);
            const double theirs = candidate.NearlyCompared(i);
            if (std::memcmp(&mine, &theirs, sizeof mine) != 0)
                return false;
        }
        return m_last->ExactHash() == candidate.ExactHash() && m_last->IsEqual(candidate);
    }

    void addToIndex(std::size_t position)
    {
        const Record &record = m_records[position];
        std::int64_t cells[maxReals];
        if (!cellsOf(record, cells)) {
            m_unbucketed.push_back(position);
            return;
        }
        m_buckets[keyOf(record.ExactHash(), cells, record.NearlyComparedCount())].push_back(
            position);
    }

    std::vector<Record> m_records;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_buckets;
    std::vector<std::size_t> m_unbucketed;
    std::optional<Record> m_last;
    std::size_t m_lastPosition = 0;
};

} // namespace ZT4_WRITE
