#include "Corvalin/ObjectStream/ObjectWriterSerializer.h"

#include "Corvalin/Boundary/BufferSaveBytes.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/ObjectStream/SerializeMarkedOverseer.h"
#include "Corvalin/ObjectStream/ViewerHeader.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Smorvale/Streams/Stream.h"

#include <memory>
#include <string>

namespace QY5 {

int CWriter::CObjSerializer::Serialize(kvx::XObj *object, sm::IStream *stream)
{
    kvx::CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    if (!data || !stream)
        return kvx::prWrongArgument;
    constexpr int current = 31;
    kvx::XPtr<CWriter> writer;
    writer.Assign(new CWriter(nullptr, current));
    // The caller keeps its stream: the sink only borrows it.
    auto borrowed = std::shared_ptr<sm::IStream>(stream, [](sm::IStream *) {});
    auto buffered = std::make_unique<kvx::CBufferSaveBytes>(borrowed);
    writer->SetBufferedSink(buffered.get());

    CStreamTarget target;
    target.version = writer->GetVersion();
    target.formatCode = current;
    std::wstring name;
    kvx::CProjectFileInfo::GetProdName(name, target.version, nullptr);
    target.productName = QString::fromStdWString(name);

    int result = 0;
    {
        kvx::CSerialzeMarkedOverseer overseer(object);
        kvx::XPtr<CSaveStorage> storage;
        storage.Assign(new CSaveStorage(writer.Get(), &overseer, target, data));
        storage->Save(&result);
    }
    if (result == 0 && !buffered->Close(0))
        result = kvx::prWriteFailed;
    writer->SetBufferedSink(nullptr);
    return result;
}

} // namespace QY5
