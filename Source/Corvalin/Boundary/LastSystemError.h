#pragma once

// The thread's last system error word (stands for GetLastError / SetLastError): the entry
// points copy the error word of a byte source or sink here after a failed Close, so that a
// caller on the same thread can ask what went wrong. Each thread has its own word.

#include <cstdint>

namespace kvx {

void SetLastSystemError(std::uint32_t error);
std::uint32_t GetLastSystemError();

} // namespace kvx
