#pragma once
// The picture stream store: numbered streams of one temporary storage that goes away
// with the store. Downloaded pictures, converted pictures and the pictures the engine
// hands over live here.
//
// Stream number n is named by n's lowercase hexadecimal digits (10 -> "a"); with the
// alternate flag by the 64-bit number 2^32 + n ("1" and n's eight digits). A stream is
// open at most once at a time: a second open while the first lives gives null.

#include "Platform/CompoundFile/CompoundFile.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace zt {

class IZtStreamMgr
{
public:
    /// A new empty stream open for reading and writing, and its number; null and 0 on
    /// failure. The number is taken even when the creation fails.
    virtual std::unique_ptr<platform::Stream> createStream(uint32_t &streamId,
                                                           bool alternateName) = 0;
    /// The stream opened for reading (plain name first, then the alternate), or null.
    virtual std::unique_ptr<platform::Stream> openStream(uint32_t streamId) = 0;
    /// Removes the stream; with `tryAlternate` the alternate name when the plain one is
    /// not there. The HRESULT of the removal, 1 when there is no storage.
    virtual platform::HResult destroyStream(uint32_t streamId, bool tryAlternate) = 0;
    /// Destroys the store and every stream in it.
    virtual void release() = 0;

protected:
    virtual ~IZtStreamMgr() = default;
};

class CStreamMgrImp final : public IZtStreamMgr
{
public:
    CStreamMgrImp();
    ~CStreamMgrImp() override;

    std::unique_ptr<platform::Stream> createStream(uint32_t &streamId, bool alternateName) override;
    std::unique_ptr<platform::Stream> openStream(uint32_t streamId) override;
    platform::HResult destroyStream(uint32_t streamId, bool tryAlternate) override;
    void release() override;

    static QString streamName(uint32_t streamId, bool alternateName);

private:
    platform::Storage m_root;
    uint32_t m_created = 0;
};

} // namespace zt
