#pragma once

// QY5::CSaveStorage: the encoder of the object stream. Built on an overseer, it first runs the
// overseer's mark pass (which marks what is to be written), then Save walks the overseer's root
// nested and codes every marked object it meets as one record (StreamCoding.h): its class and
// id, its properties, the end of its properties, its children, the close marker. An unmarked
// object writes no record of its own; its marked children are written in its place, inside the
// nearest written ancestor. While the project's record is written, its product name (tag 99)
// and format code (tag 36) are those of the version being written.
//
// Built on another storage instead of a byte sink, it hands that storage every call unchanged
// (the same walk without bytes, as the project's comparer uses it).

#include "Corvalin/Copy/MarkPass.h"
#include "Smorvale/Model/FileVersions.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvx {
class CDataUnknown;
}

namespace QY5 {

class CStreamEncoder;

/// Where the encoder's bytes go.
class IStreamSink
{
public:
    /// Takes `length` bytes; false when they could not be written.
    virtual bool WriteBytes(const void *data, long length) = 0;

protected:
    ~IStreamSink() = default;
};

/// The version a stream is written for and what its project record carries.
struct CStreamTarget
{
    std::int32_t version = kvx::currentFileVersion;
    std::int32_t formatCode = 31;
    QString productName = QStringLiteral("Zentrel 11.0");
};

class CSaveStorage final : public kvx::XStorage, public kvx::CObj, public IMarkController
{
public:
    /// Codes into `sink` (not owned). With `scope`, marking stays inside that object's tree
    /// (the objects it refers to outside are not written anyway); without it, persons hand the
    /// walk their held values only, as for a whole project, whose field definitions come with
    /// it. Runs the mark pass; its result becomes the error code.
    CSaveStorage(IStreamSink *sink, kvx::IMarkedOverseer *overseer, const CStreamTarget &target,
                 kvx::CDataUnknown *scope = nullptr);
    /// Hands every call to `forward` (not owned) instead of coding it.
    CSaveStorage(kvx::XStorage *forward, kvx::IMarkedOverseer *overseer,
                 const CStreamTarget &target);
    ~CSaveStorage() override;
    CSaveStorage(const CSaveStorage &) = delete;
    CSaveStorage &operator=(const CSaveStorage &) = delete;

    /// Walks the overseer's root when the error code is 0; the error code into `error` (when
    /// given); true when it is 0.
    bool Save(int *error);
    /// The mark pass's result, else the encoder's first failure (105 a write the sink refused,
    /// 180 an object id or value without a var-int form).
    int GetError() const;

    // IMarkController
    void Mark(kvx::XObj *object) override;

    // XStorage
    bool BeginObject(int classId, int id, bool nested) override;
    void WriteField(int tag, const void *data, int count) override;
    void EndObject(int classId, int id, bool nested) override;
    /// The encoder writes a value from its holder's table as the value's object would.
    bool TakesTableValues() const override { return true; }
    /// Codes (or hands on) such a value whole: it is written whatever its holder's record.
    bool WriteTableValue(int id, int tag, const void *data, int count) override;
    /// The encoder keeps the bytes of the first fresh connector of every id and codes them
    /// again for the next: they are the same for every box.
    bool KeepsImpliedConnectors() const override { return m_encoder != nullptr; }
    bool WriteImpliedConnector(int id) override;
    void BeginKeptConnector(int id) override;
    void EndKeptConnector(int id) override;

private:
    /// What an open object of the nested walk writes.
    enum class EOpenRecord : std::uint8_t { Passed, Written, Project };

    void start(kvx::IMarkedOverseer *overseer, kvx::CDataUnknown *scope);

    int m_markResult = 0;
    std::unique_ptr<kvx::CMarker> m_marker;
    kvx::IMarkedOverseer *m_overseer = nullptr;
    kvx::CDataUnknown *m_scope = nullptr;
    CStreamTarget m_target;
    std::u16string m_productName;
    std::unique_ptr<CStreamEncoder> m_encoder; ///< null when forwarding
    kvx::XStorage *m_forward = nullptr;
    /// Per open object: whether its record is written, and whether it is the project's (whose
    /// product name and format code are those of the target).
    std::vector<EOpenRecord> m_written;
    /// The bytes kept of a fresh connector, by id (empty: none kept).
    std::vector<std::string> m_keptConnectors;
};

} // namespace QY5
