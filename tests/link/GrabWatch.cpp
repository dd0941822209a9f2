// Watches the display for a client grabbing the server: grab_watch PID. From its start
// it has the server record every GrabServer request of every client; once its standard
// input closes it prints "grabs N", how many came from the process's connections. The
// window manager's own grabs, while it frames a window, do not count.
#include <xcb/record.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The kinds of what the server records, as the RECORD protocol numbers them.
constexpr uint8_t kFromClient = 1;
constexpr uint8_t kEndOfData = 5;

// The process behind a client, named by the base of its resource ids; 0 where the server
// cannot tell.
uint32_t processOf(xcb_connection_t* connection, uint32_t client)
{
    xcb_res_client_id_spec_t asked{client, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_res_query_client_ids_reply_t* reply =
        xcb_res_query_client_ids_reply(connection, xcb_res_query_client_ids(connection, 1, &asked), nullptr);
    uint32_t process = 0;
    for (auto ids = reply ? xcb_res_query_client_ids_ids_iterator(reply) : xcb_res_client_id_value_iterator_t{};
         reply && ids.rem; xcb_res_client_id_value_next(&ids)) {
        if (xcb_res_client_id_value_value_length(ids.data) == 1)
            process = *xcb_res_client_id_value_value(ids.data);
    }
    std::free(reply);
    return process;
}

}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const uint32_t watched = uint32_t(std::strtoul(argv[1], nullptr, 10));
    // The server sends what it records on a connection of its own, until told to stop on
    // another.
    xcb_connection_t* control = xcb_connect(nullptr, nullptr);
    xcb_connection_t* recorded = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(control) || xcb_connection_has_error(recorded))
        return 1;
    const xcb_record_context_t context = xcb_generate_id(control);
    xcb_record_range_t range{};
    range.core_requests.first = XCB_GRAB_SERVER;
    range.core_requests.last = XCB_GRAB_SERVER;
    const xcb_record_client_spec_t everyone = XCB_RECORD_CS_ALL_CLIENTS;
    xcb_generic_error_t* error = xcb_request_check(
        control, xcb_record_create_context_checked(control, context, 0, 1, 1, &everyone, &range));
    if (error) {
        std::free(error);
        return 1;
    }

    std::atomic<int> grabs{0};
    const xcb_record_enable_context_cookie_t stream = xcb_record_enable_context(recorded, context);
    std::thread watch([&] {
        while (xcb_record_enable_context_reply_t* reply = xcb_record_enable_context_reply(recorded, stream, nullptr)) {
            const bool fromClient = reply->category == kFromClient;
            const bool ended = reply->category == kEndOfData;
            if (fromClient && processOf(control, reply->xid_base) == watched)
                ++grabs;
            std::free(reply);
            if (ended)
                break;
        }
    });
    std::printf("watching\n");
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    xcb_record_disable_context(control, context);
    xcb_flush(control);
    watch.join();
    xcb_record_free_context(control, context);
    std::printf("grabs %d\n", grabs.load());
    std::fflush(stdout);
    xcb_disconnect(recorded);
    xcb_disconnect(control);
    return 0;
}
