#include "FtpCurlTransfer.h"

#include <QtCore/QByteArray>

namespace sm {

namespace {

// A hostile or broken server must not fill memory with an endless listing.
constexpr qsizetype kFtpMaxListingBytes = qsizetype(64) << 20;

// libcurl does not watch a passive data connection while it is being set up; without a
// short cap on each poll it notices the connection only at its next one-second timer.
constexpr int kFtpPollCapMs = 5;

} // namespace

size_t ftpDiscardWrite(char *, size_t size, size_t count, void *)
{
    return size * count;
}

size_t ftpListingWrite(char *data, size_t size, size_t count, void *userData)
{
    auto &listing = *static_cast<QByteArray *>(userData);
    const qsizetype length = static_cast<qsizetype>(size * count);
    if (listing.size() + length > kFtpMaxListingBytes)
        return 0;
    listing.append(data, length);
    return size * count;
}

EFtpResult ftpResultOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return EFtpResult::Done;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_CANT_GET_HOST:
        return EFtpResult::ConnectFailed;
    case CURLE_LOGIN_DENIED:
        return EFtpResult::LoginDenied;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return EFtpResult::TlsFailed;
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return EFtpResult::Refused;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return EFtpResult::TimedOut;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return EFtpResult::ConnectionLost;
    default:
        return EFtpResult::Failed;
    }
}

// Runs one transfer to its end. The multi handle outlives it and keeps the control
// connection (and the TLS sessions) for the next one.
CURLcode ftpRunTransfer(CURL *curl, CURLM *multi)
{
    if (curl_multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode code = CURLE_OK;
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running && curl_multi_poll(multi, nullptr, 0, kFtpPollCapMs, nullptr) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
    }
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            code = message->data.result;
    }
    curl_multi_remove_handle(multi, curl);
    return code;
}

} // namespace sm
