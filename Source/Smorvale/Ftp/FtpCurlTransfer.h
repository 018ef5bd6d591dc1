#pragma once
// One libcurl transfer of the FTP session run to its end, what its outcome means for the
// session, and the write callbacks of a transfer: one that drops what the server sends, one
// that keeps a listing up to a bound.

#include "FtpTransport.h"

#include <curl/curl.h>

#include <cstddef>

namespace sm {

/// The session's result for a libcurl outcome.
EFtpResult ftpResultOf(CURLcode code);

/// Runs one transfer to its end. The multi handle outlives it and keeps the control
/// connection (and the TLS sessions) for the next one.
CURLcode ftpRunTransfer(CURL *curl, CURLM *multi);

/// A write callback that drops what it is given.
std::size_t ftpDiscardWrite(char *data, std::size_t size, std::size_t count, void *userData);

/// A write callback that appends to a listing (`userData`, a QByteArray); it stops the
/// transfer rather than let a hostile or broken server fill memory.
std::size_t ftpListingWrite(char *data, std::size_t size, std::size_t count, void *userData);

} // namespace sm
