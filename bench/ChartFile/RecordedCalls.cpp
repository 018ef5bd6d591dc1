#include "RecordedCalls.h"

#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/StreamReadBytes.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/StreamCoding.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <cstring>
#include <memory>

namespace kvx::bench {

namespace {

/// The viewer reader with its decoding loop turned to a recording: the header, the payload
/// and its expansion as in any read, the calls kept instead of made on its own storage.
class CRecordingReader final : public QY5::CReader
{
public:
    CRecordingReader(XReadFilter *source, XStorage &recording)
        : QY5::CReader(source)
        , m_recording(recording)
    {}

    int ReadObjectStream() override { return QY5::DecodeObjectStream(Buffer(), m_recording); }

private:
    XStorage &m_recording;
};

} // namespace

int CRecordedCalls::Record(const QByteArray &viewerFile)
{
    m_calls.clear();
    m_values.clear();
    XPtr<CProject> scratch = CProject::MakeProject();
    scratch->Attach();
    int result = -1;
    {
        auto stream = std::make_shared<sm::CMemoryStream>(viewerFile);
        CStreamReadBytes source(stream);
        XPtr<CReadFilter> filter;
        filter.Assign(new CReadFilter(&source, 16));
        XPtr<CRecordingReader> reader;
        reader.Assign(new CRecordingReader(filter.Get(), *this));
        result = reader->Read(scratch.Get());
        m_fileVersion = reader->FileVersion();
    }
    scratch->ClearHistory(true, true);
    scratch->Detach();
    return result;
}

void CRecordedCalls::PlayInto(XStorage &storage) const
{
    for (const Call &call : m_calls) {
        switch (call.kind) {
        case EKind::Begin:
            storage.BeginObject(call.first, call.second, call.nested);
            break;
        case EKind::Field:
            storage.WriteField(call.first, call.value < 0 ? nullptr : &m_values[std::size_t(call.value)],
                               call.second);
            break;
        case EKind::End:
            storage.EndObject(call.first, call.second, call.nested);
            break;
        }
    }
}

bool CRecordedCalls::BeginObject(int classId, int id, bool nested)
{
    m_calls.push_back(Call{-1, classId, id, EKind::Begin, nested});
    return true;
}

void CRecordedCalls::WriteField(int tag, const void *data, int count)
{
    std::int64_t value = -1;
    if (data) {
        // A var-int (type 10) comes as one 32-bit value; the types without a value as none.
        const int type = tag & 0x0F;
        const std::size_t bytes = std::size_t(QY5::StreamElementSize(type)) * std::size_t(count);
        const std::size_t words = (bytes + 7) / 8 + 1;
        value = std::int64_t(m_values.size());
        m_values.resize(m_values.size() + words, 0);
        if (bytes)
            std::memcpy(&m_values[std::size_t(value)], data, bytes);
    }
    m_calls.push_back(Call{value, tag, count, EKind::Field, false});
}

void CRecordedCalls::EndObject(int classId, int id, bool nested)
{
    m_calls.push_back(Call{-1, classId, id, EKind::End, nested});
}

} // namespace kvx::bench
