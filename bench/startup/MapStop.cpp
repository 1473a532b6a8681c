// Preloaded (LD_PRELOAD) into each program that tavolin_startup_probe starts: the program stops
// itself (SIGSTOP) as soon as it has sent its first map request to the X server, so that its CPU
// time and resident memory are read as they stand at the map, not after whatever the program
// did before the probe, on a loaded machine, got its turn to stop it.
#include <xcb/xcb.h>

#include <csignal>
#include <dlfcn.h>

extern "C" xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window) {
    using MapWindow = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t);
    static const auto mapWindow = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "xcb_map_window"));
    static bool mapped = false;
    const xcb_void_cookie_t cookie = mapWindow(connection, window);
    if (!mapped) {
        mapped = true;
        xcb_flush(connection);
        std::raise(SIGSTOP);
    }
    return cookie;
}
