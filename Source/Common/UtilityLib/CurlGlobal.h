#pragma once
// The one start-up of libcurl for every library that uses it. libcurl then takes its
// memory through allocation functions that wipe each block before it is freed, so that
// the passwords and commands it copies (logins, "PASS" lines, TLS session data it keeps)
// do not survive in freed memory.

namespace zt {

/// Starts libcurl once for the process, with the wiping allocation functions. Every user
/// of libcurl calls it before its first handle: whichever library comes first makes the
/// start-up, so all of them must make the same one.
void curlGlobalInit();

/// Zeroes a block of the C heap in full (as much as the allocator gave), in a way the
/// compiler does not drop. Null does nothing.
void wipeHeapBlock(void *block);

} // namespace zt
