#pragma once

// QY5::CReader: the reader of viewer files (ViewerHeader.h) and of raw object streams. Read
// takes the header, copies the payload into memory (a payload the source already holds in
// memory, such as an embedded copy, is read where it lies; a payload cut short ends the read
// with 180 before anything is deciphered or expanded), deciphers a protected payload of a viewer
// file type through the password decryptor (200 when no valid password is given: nothing is
// read), expands it, and decodes the object stream into the project in one batch, reading the
// payload in place. A raw stream ("qy5" 0) is decoded straight from the source through a small
// window. Results: 0, 11 (stopped by the host), 121 (an error thrown while reading), 180
// (truncated, malformed, not expandable, or holding a damaged record: RecordError tells which),
// 200.

#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Smorvale/Model/XDataReader.h"

#include <QString>

#include <cstdint>

class XReadFilter;

namespace kvx {
class CProject;
struct CProjectFileInfo;
class XIFHolder;
} // namespace kvx

namespace QY5 {

struct CViewerHeader;

class CReader : public kvx::XDataReader, public CLoadStorage
{
public:
    /// A reader of `source` (held); without one, a derived reader supplies the bytes itself.
    explicit CReader(XReadFilter *source = nullptr);
    ~CReader() override;

    // XDataReader
    int QueryOptions(sm::XAccessFilter *) override { return 0; }
    int Read(kvx::XDataFactory *target) override;

    /// Fills the file information from the header (protection bits, file type, version, keys,
    /// box count, product name, the protection text of type 48). Answers 0.
    int GetFileInfo(kvx::CProjectFileInfo &info);
    /// The same for the registry's probe (XGetProjectFileInfo); -2 without a record.
    int GetFileInfo(kvx::CProjectFileInfo *info) override;
    /// The decoding loop over the load buffer into the load storage's project (stop requests
    /// asked of the project's host); 180 when the stream held a damaged record, which was
    /// dropped. A reader that keeps only part of a stream replaces it.
    virtual int ReadObjectStream();

protected:
    CLoadBuffer &Buffer() { return m_buffer; }
    /// The host the decoding asks for stop requests and passwords (the project's).
    kvx::XIFHolder *Host() const;

private:
    /// Reads the header after its magic; false when the source ends inside it.
    bool readHeaderRest(CViewerHeader &header);
    long readSource(void *buffer, long count);

    kvx::XPtr<XReadFilter> m_source;
    CLoadBuffer m_buffer;
};

} // namespace QY5
