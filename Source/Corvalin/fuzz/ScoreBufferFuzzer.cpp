// Feeds arbitrary bytes to the reading of a field's value substitutions, in a buffer of exactly
// their length (so that a read past it is caught). What was read is written in full, read into
// a second list and written again: the two writings must be the same bytes, as must a full
// clone's. Written not in full, the list reads back with the same entries and no deleted ones.

#include "Corvalin/FieldValues/ValueSubstitutions.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::vector<char> scoreFuzzWritten(const kvx::nsField::Score &score, bool full)
{
    const long size = score.Serialize(nullptr, full);
    if (size < 13)
        std::abort();
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (score.Serialize(bytes.data(), full) != size)
        std::abort();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::vector<char> input(data, data + size);
    const kvx::nsField::Score first(input.data(), input.size());
    if (first.GetItemsCount() == 0 && first.GetDeletedCount() == 0 && first.GetType() == 0)
        return 0; // refused, or an empty list of kind 0
    const std::vector<char> written = scoreFuzzWritten(first, true);
    const kvx::nsField::Score second(written.data(), written.size());
    if (second.GetItemsCount() != first.GetItemsCount() ||
        second.GetDeletedCount() != first.GetDeletedCount() || second.GetType() != first.GetType())
        std::abort();
    if (scoreFuzzWritten(second, true) != written ||
        scoreFuzzWritten(*first.GetClone(true), true) != written)
        std::abort();
    const std::vector<char> plain = scoreFuzzWritten(first, false);
    const kvx::nsField::Score third(plain.data(), plain.size());
    if (third.GetItemsCount() != first.GetItemsCount() || third.GetDeletedCount() != 0 ||
        scoreFuzzWritten(third, false) != plain)
        std::abort();
    return 0;
}
