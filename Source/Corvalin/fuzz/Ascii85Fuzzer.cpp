// Feeds arbitrary bytes to the Ascii85 codec of prepared passwords, both ways. Invariants:
// encoding and then decoding gives the bytes back; decoding arbitrary text never reads past
// its terminating zero nor writes past its capacity, and never gives more bytes than the
// decoded-length estimate.

#include "Corvalin/Boundary/Ascii85.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    QByteArray text;
    if (!nsPID::Ascii85Encode(data, long(size), text))
        std::abort();
    if (text.size() > qsizetype((size + 3) / 4 * 5) || text.contains('\0'))
        std::abort();
    const long estimate = nsPID::Ascii85Decode(text.constData(), 0, nullptr);
    if (estimate != long(size))
        std::abort();
    std::vector<std::uint8_t> back(size + 1);
    if (nsPID::Ascii85Decode(text.constData(), long(back.size()), back.data()) != long(size) ||
        (size && std::memcmp(back.data(), data, size) != 0))
        std::abort();

    // The input as text: copied to exactly its length and a zero, decoded into exactly the
    // estimated room.
    std::unique_ptr<char[]> input(new char[size + 1]);
    if (size)
        std::memcpy(input.get(), data, size);
    input[size] = '\0';
    const long room = nsPID::Ascii85Decode(input.get(), 0, nullptr);
    if (room < 0)
        std::abort();
    std::unique_ptr<std::uint8_t[]> decoded(new std::uint8_t[std::size_t(room) + 1]);
    const long stored = nsPID::Ascii85Decode(input.get(), room, decoded.get());
    if (stored < 0 || stored > room)
        std::abort();
    nsPID::CAscii85String counter(reinterpret_cast<const std::uint8_t *>(input.get()),
                                  long(std::strlen(input.get())), nullptr, 0);
    counter.Decode();
    if (counter.Produced() > room)
        std::abort();
    return 0;
}
