/* Moves a pointer to a place of a wlroots compositor's output and clicks there, for the display
 * tests: headless sway has no pointer device of its own.
 *
 *   vitrine-wl-pointer WIDTH HEIGHT X Y [BUTTON]
 *
 * WIDTH and HEIGHT are the extent of the output layout; BUTTON 1, 2 or 3 clicks (0: only
 * moves). Exits with 1 when the compositor has no virtual pointer manager. */

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

/* Finds the compositor's globals in one registry roundtrip, then sends an absolute motion and, for
   a button above 0, a press and a release. The listener fills the two statics and main reads them
   after that roundtrip, so the order of the calls matters. Each later roundtrip makes the
   compositor handle what was sent before the program goes on. */
static struct zwlr_virtual_pointer_manager_v1* manager;
static struct wl_seat* seat;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data;
    (void)version;
    /* Globals are told apart by interface name, since the numeric names are the compositor's own
       choice at run time. The first seat announced is kept. */
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    /* Milliseconds cut to 32 bits: 12 s and 345000000 ns give 12345. The value wraps after about
       49.7 days. */
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

static void pause_ms(long ms) {
    /* Splits the time because tv_nsec must stay below one second: 50 ms becomes 0 s and 50000000
       ns. */
    struct timespec ts = {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&ts, NULL);
}

int main(int argc, char** argv) {
    if (argc < 5 || argc > 6) {
        fputs("usage: vitrine-wl-pointer WIDTH HEIGHT X Y [BUTTON]\n", stderr);
        return 2;
    }
    const unsigned width = (unsigned)atoi(argv[1]), height = (unsigned)atoi(argv[2]);
    const unsigned x = (unsigned)atoi(argv[3]), y = (unsigned)atoi(argv[4]);
    const int number = argc == 6 ? atoi(argv[5]) : 0;
    static const uint32_t buttons[] = {0, BTN_LEFT, BTN_MIDDLE, BTN_RIGHT};
    /* A negative place fails here too: -1 turns into 4294967295 as unsigned, which is at least as
       large as whatever width is given. The button is checked before it indexes the table. */
    if (number < 0 || number > 3 || x >= width || y >= height) {
        fputs("vitrine-wl-pointer: no such button or place\n", stderr);
        return 2;
    }

    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fputs("vitrine-wl-pointer: cannot reach the Wayland display\n", stderr);
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!manager) {
        fputs("vitrine-wl-pointer: the compositor offers no virtual pointer\n", stderr);
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    /* The place is a fraction of the extent: 960 of 1920 is the middle. The frame that follows
       closes the group of events. */
    zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), x, y, width, height);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
    if (number > 0) {
        /* The client under the pointer first learns that the pointer entered. */
        pause_ms(50);
        zwlr_virtual_pointer_v1_button(pointer, now_ms(), buttons[number],
                                       WL_POINTER_BUTTON_STATE_PRESSED);
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
        pause_ms(30);
        zwlr_virtual_pointer_v1_button(pointer, now_ms(), buttons[number],
                                       WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
    }
    wl_display_roundtrip(display);
    zwlr_virtual_pointer_v1_destroy(pointer);
    /* Sends the destroy request before the connection closes; disconnecting does not flush what is
       still buffered. */
    wl_display_roundtrip(display);
    if (seat)
        wl_seat_destroy(seat);
    wl_proxy_destroy((struct wl_proxy*)manager);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
