// Another client of the display that asks the X server for an answer again and again, as
// every program does all the time: round_trips. Once its standard input closes it prints
// "worst MS", the longest it waited for an answer, in milliseconds. A server that has
// kept it waiting for 20 s (held by another client's grab) ends it at once.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the answer to one request, at most until the time given up at.
void awaitAnswer(xcb_connection_t* connection, unsigned int sequence, Clock::time_point givenUpAt)
{
    xcb_flush(connection);
    pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    while (!xcb_poll_for_reply(connection, sequence, &reply, &error) && Clock::now() < givenUpAt
           && !xcb_connection_has_error(connection))
        poll(&socket, 1, 100);
    std::free(reply);
    std::free(error);
}

// Whether the test still holds the standard input open, looked at for a while.
bool inputOpen(int waitMs)
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, waitMs) <= 0)
        return true;
    char buffer[64];
    return read(STDIN_FILENO, buffer, sizeof buffer) > 0;
}

}

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    constexpr auto kGiveUp = std::chrono::seconds(20);
    Clock::duration worst{};
    // A few hundred a second, as a busy program asks.
    while (worst < kGiveUp && inputOpen(5)) {
        const Clock::time_point asked = Clock::now();
        awaitAnswer(connection, xcb_get_input_focus(connection).sequence, asked + kGiveUp);
        worst = std::max(worst, Clock::now() - asked);
    }
    std::printf("worst %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(worst).count()));
    std::fflush(stdout);
    xcb_disconnect(connection);
    return 0;
}
