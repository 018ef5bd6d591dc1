#pragma once

// The picture records (0x85) of an older chart file. A group that meets the first record of a
// picture names the object that receives it and hands the record over (Start); the picture's
// further chunks then come here directly, this reader standing as the current handler until
// the last chunk, after which the group's handler is current again. The whole picture is
// given to the target as its picture value by one command. A picture of a kind or a bitmap
// this system cannot take is skipped; a short record, or any other record among the chunks,
// fails the read (136).

#include "Corvalin/ChartFile/GroupHandler.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>

#include <cstdint>

namespace ZTX {

class CPictureRecords final : public IGroupHandler
{
public:
    /// Record 0x85 `data` (`length` bytes) begins a picture for `target` (held until the
    /// picture is complete) or, without a picture under way, is skipped when it is no start.
    void Start(CReader &reader, kvx::XObj *target, std::uint16_t tag, std::uint16_t length,
               const char *data);
    /// The further chunks of the picture under way.
    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override;

    /// Whether a picture's chunks are still expected.
    bool IsReading() const { return m_chunks > 0; }

private:
    /// The kinds a picture is given to the project as.
    enum EPictureKind : int { pkNone = 0, pkBitmap = 1, pkRaw0 = 4, pkRaw1 = 7 };

    void begin(CReader &reader, const char *data, std::uint16_t length);
    void finish(CReader &reader);
    void drop();

    IGroupHandler *m_saved = nullptr;
    kvx::XPtr<kvx::XObj> m_target;
    int m_kind = pkNone;
    QByteArray m_bytes;
    int m_headerSize = 0;
    int m_chunks = 0;
};

} // namespace ZTX
