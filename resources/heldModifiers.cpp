// Prints the key codes of the modifier keys held down on the X display, on one line
// with a space between them, and nothing where none is held: every key the keyboard map
// makes Shift, Control or one of Mod1 to Mod5 (Alt, AltGr, Super and the rest, left and
// right), whatever the layout. Caps Lock locks rather than being held, and is left out.
// sendPasteKeys.sh releases them before the paste keys, which the server would
// otherwise send with them. Fails where the display cannot be reached.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

namespace {
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;
}

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return 1;
    }
    const xcb_get_modifier_mapping_cookie_t mappingAsked = xcb_get_modifier_mapping(connection);
    const xcb_query_keymap_cookie_t keysAsked = xcb_query_keymap(connection);
    const ReplyPtr<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(connection, mappingAsked, nullptr));
    const ReplyPtr<xcb_query_keymap_reply_t> keys(xcb_query_keymap_reply(connection, keysAsked, nullptr));
    xcb_disconnect(connection);
    if (!mapping || !keys)
        return 1;

    // Rows of keycodes_per_modifier codes, one row a modifier in the order of their masks;
    // a key may stand in several rows.
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    std::set<unsigned> held;
    for (int modifier = 0; modifier < 8; ++modifier) {
        if (modifier == XCB_MAP_INDEX_LOCK)
            continue;
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            if (code != 0 && keys->keys[code / 8] & (1u << (code % 8)))
                held.insert(code);
        }
    }
    const char* separator = "";
    for (const unsigned code : held) {
        std::printf("%s%u", separator, code);
        separator = " ";
    }
    if (!held.empty())
        std::printf("\n");
    return 0;
}
