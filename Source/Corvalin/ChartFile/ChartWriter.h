#pragma once

// ZTX::CWriter: the writer of chart files (".ztx") for the current writer types 5, 9, ..., 29
// (one per version family; 0 stands for 25) and the down-level type 1, which writes the
// version 4.1 record layout alone (ChartFile/DownLevelHooks.h) after its own save check. It frames the record stream (magic, running
// check, trailer), collects the description text and lets a per-save CWriteHelper write the
// records of the project: the file information, the stamps, the document and chart body
// groups with the placeholder body older versions open, and the project itself as an
// embedded viewer-format copy, compressed and, for a protected project, enciphered.
//
// A failed save answers 105 and never hands out a stream that passes for a whole file: the
// registry's sink then keeps the file it would have replaced. Projects protected by a
// password with several lines or by a protection text (kinds 0x20 and 0x30) cannot be written
// in this format: CheckBeforeSave reports a save error of their own before anything is
// written, and WriteProject refuses them too.

#include "Corvalin/ChartFile/RecordStream.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XObj.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>

class XSaveFilter;

namespace kvx {
class CSerializer;
}

namespace ZTX {

class CWriter final : public kvx::XDataWriter, public kvx::CObj
{
public:
    /// The kind of the save error of a protection the format cannot hold.
    static constexpr int saveErrorProtectionNotHeld = 122;
    /// The build named at the end of every description.
    static constexpr const char *buildText = "11.3.2204.4";

    /// Whether the factory makes a writer for the request `code`: 0, the down-level type 1
    /// and 5, 9, ..., 29.
    static bool IsWriterType(int code);
    /// The version word of a writer type (0 for a code that is none).
    static std::int32_t VersionWordOf(int type);

    /// Writes type `type` (0 means 25) through `sink` (counted); `registry` (not owned; null:
    /// the engine's) saves the embedded copy.
    CWriter(XSaveFilter *sink, int type, kvx::CSerializer *registry = nullptr);
    ~CWriter() override;
    CWriter(const CWriter &) = delete;
    CWriter &operator=(const CWriter &) = delete;

    // XDataWriter
    /// True, with one save error, for a protection of kind 0x20 or 0x30; for the down-level
    /// type otherwise the down-level save check's answer (ChartFile/DownLevelHooks.h).
    bool CheckBeforeSave(kvx::XProject *project, kvx::XPtr<kvx::XIterator> *errors) override;
    /// Resets the check and writes the magic; 0.
    int Begin(sm::XAccessFilter *filter) override;
    /// 0, or 105 when the project cannot be written in this format, its embedded copy could
    /// not be made, a record was refused or a byte did not reach the sink.
    int WriteProject(kvx::XDataFactory *source) override;
    int GetVersion() override { return m_version; }

    int Type() const { return m_type; }
    CRecordStream &Stream() { return m_stream; }
    kvx::CSerializer &Registry() const { return *m_registry; }
    void AppendDescription(QByteArrayView phrase) { m_description.append(phrase); }
    const QByteArray &Description() const { return m_description; }

    /// Whether a file information's protection bits (0xF0) name a kind this format refuses.
    static bool IsRefusedProtection(std::uint32_t flags);

private:
    CRecordStream m_stream;
    kvx::CSerializer *m_registry;
    int m_type;
    std::int32_t m_version;
    QByteArray m_description;
};

} // namespace ZTX
