#pragma once

// QY5::CWriter: the writer of viewer files (".qyv", ViewerHeader.h) for one viewer format code.
// The project is coded as an object stream (CSaveStorage) into a memory payload; a project of
// a viewer file type has its payload compressed and, when protected, enciphered with its
// password (types 16 and 32) or its protection text (type 48); a project of a chart file type
// (the copy a chart file embeds) keeps its payload plain. The header and the payload then go
// to the byte sink.
//
// Versions 5.1.5 and 6.03 (codes 7 and 11) have no header field for the protection: a
// protected project is refused for them (CheckBeforeSave reports the save error, WriteProject
// answers 11) rather than written as a file nobody could open.

#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/ObjectStream/StreamBlocks.h"
#include "Smorvale/Model/XDataWriter.h"

#include <QByteArray>

#include <cstdint>

class XSaveBytes;

namespace kvx {
class CProject;
}

namespace QY5 {

class CWriter : public kvx::XDataWriter, public kvx::CObj, public IStreamSink
{
public:
    class CObjSerializer; // the object writer (ObjectWriterSerializer.h)

    /// The save error of a protected project in a version without the protection field.
    static constexpr int saveErrorProtectionNotHeld = 120;

    /// Writes format `code` (0 means 31) into `sink` (not owned; null: nothing to write).
    CWriter(XSaveBytes *sink, int code);
    ~CWriter() override;
    CWriter(const CWriter &) = delete;
    CWriter &operator=(const CWriter &) = delete;

    // XDataWriter
    bool CheckBeforeSave(kvx::XProject *project, kvx::XPtr<kvx::XIterator> *errors) override;
    int Begin(sm::XAccessFilter *) override { return 0; }
    /// 0; 11 for a protected project in a version without the protection field; 103 without a
    /// sink or a payload; 105 when the payload could not be gathered; an error of the save
    /// walk; a failure of the compression or the cipher.
    int WriteProject(kvx::XDataFactory *source) override;
    /// The whole file WriteProject would write, into `file` (the same answers, without the
    /// sink's). A plain payload is coded in place behind its header, in blocks, so that a
    /// caller that keeps the file (the chart writer's embedded copy) holds it once and never
    /// a second time while it grows.
    int WriteFile(kvx::XDataFactory *source, CStreamBlocks &file);
    /// The version code of the writer's format.
    std::int32_t GetVersion() const { return m_version; }
    int GetCode() const { return m_code; }

    /// While set, everything written goes to `buffered` (not owned) instead: the bare object
    /// stream, as the object serializer stores it.
    void SetBufferedSink(XSaveBytes *buffered) { m_buffered = buffered; }

    // IStreamSink
    bool WriteBytes(const void *data, long length) override;

    /// The header's protection type of `project` for this writer's version (0, 16, 32, 48).
    static int ProtectionOf(kvx::CProject &project);

private:
    XSaveBytes *m_sink;
    XSaveBytes *m_buffered = nullptr;
    CStreamBlocks *m_payload = nullptr;
    int m_code;
    std::int32_t m_version;
};

} // namespace QY5
