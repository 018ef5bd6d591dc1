#pragma once
// sm::CStoredFormDeflater: the stored form of content (StreamCompression.h) made from pieces
// handed in one after another, so that content held in blocks is compressed without being
// gathered into one buffer first. zlib's output does not depend on how its input is split, so
// the pieces give the same bytes as the content deflated whole.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>
#include <memory>

namespace sm {

class CStoredFormDeflater
{
public:
    /// Prepares a deflate of `contentSize` bytes in all (the output is sized for it, as for
    /// the content deflated whole; more may still come). Failed() tells whether zlib started.
    explicit CStoredFormDeflater(std::uint64_t contentSize);
    ~CStoredFormDeflater();
    CStoredFormDeflater(const CStoredFormDeflater &) = delete;
    CStoredFormDeflater &operator=(const CStoredFormDeflater &) = delete;

    /// Whether zlib refused to start or a piece failed (out of memory): nothing more is taken.
    bool Failed() const { return m_failed; }
    /// Deflates the next piece of the content; false once failed.
    bool Add(QByteArrayView piece);
    /// Ends the content with the full flush and hands the stored form over; false (nothing
    /// handed over) once failed. The deflater takes nothing afterwards.
    bool Finish(QByteArray &storedForm);

private:
    struct State;
    /// One deflate call over what the stream holds as input, the output grown as needed.
    bool run(int flush);

    std::unique_ptr<State> m_state;
    QByteArray m_out;
    qsizetype m_produced = 0;
    bool m_failed = false;
};

} // namespace sm
