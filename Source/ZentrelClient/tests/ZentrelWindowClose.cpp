// The close a window manager asks of a window: a client message of the window protocols naming
// WM_DELETE_WINDOW, sent to the window itself over the X protocol.

#include "ZentrelWindowFixture.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace kvx::test {
namespace {

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

bool askWindowToClose(unsigned long window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    const xcb_atom_t protocols = atomNamed(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atomNamed(connection, "WM_DELETE_WINDOW");
    bool sent = false;
    if (protocols != XCB_ATOM_NONE && deleteWindow != XCB_ATOM_NONE) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(window);
        message.type = protocols;
        message.data.data32[0] = deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_void_cookie_t cookie =
            xcb_send_event_checked(connection, 0, static_cast<xcb_window_t>(window),
                                   XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_generic_error_t *error = xcb_request_check(connection, cookie);
        sent = error == nullptr;
        std::free(error);
    }
    xcb_disconnect(connection);
    return sent;
}

} // namespace kvx::test
