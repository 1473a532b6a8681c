// Starts a program and measures it at its first mapped window: the wall time from the start
// to the X server's MapNotify of a top-level window, the CPU time of all its threads and its
// resident memory at that moment. The program stops itself right after its map request
// (tavolin_map_stop.so, preloaded from beside the probe), so that the figures are those of the
// map; the probe stops it too when it sees the map, in case it mapped its window some other
// way. Then it is ended with SIGTERM.
// Usage: tavolin_startup_probe PROGRAM [ARGUMENT...]; prints "wall_ms cpu_ms rss_kib".
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr int kMapTimeoutMs = 30000;
constexpr int kExitTimeoutMs = 10000;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The CPU time of every thread of the process, in milliseconds: the first field of each
// thread's schedstat is its time on a CPU in nanoseconds.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr)
        return -1;
    double nanoseconds = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        unsigned long long onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += static_cast<double>(onCpu);
    }
    closedir(folder);
    return nanoseconds / 1e6;
}

// The process's resident set (VmRSS), in KiB.
long RssKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

// Ends the program: SIGTERM (delivered once it continues), then SIGKILL if it lingers.
void EndProgram(pid_t pid) {
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    const double deadline = NowMs() + kExitTimeoutMs;
    while (NowMs() < deadline) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid && (WIFEXITED(status) || WIFSIGNALED(status)))
            return;
        if (ended < 0 && errno != EINTR)
            return;
        timespec pause{0, 5'000'000};
        nanosleep(&pause, nullptr);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int Fail(const char* message) {
    std::fprintf(stderr, "tavolin_startup_probe: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return Fail("usage: tavolin_startup_probe PROGRAM [ARGUMENT...]");
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return Fail(("cannot connect to the X server of DISPLAY=" +
                     std::string(getenv("DISPLAY") != nullptr ? getenv("DISPLAY") : "") +
                     " (xcb error " + std::to_string(xcb_connection_has_error(connection)) + ")")
                        .c_str());
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    // The maps of the root's children, the top-level windows, are reported to this client.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the mask is in force before the program starts.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    // The program's environment: this one's, with the stopping library preloaded.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string preload =
        "LD_PRELOAD=" + self.substr(0, self.rfind('/') + 1) + "tavolin_map_stop.so";
    if (const char* other = getenv("LD_PRELOAD"); other != nullptr && *other != '\0')
        preload += std::string(" ") + other;
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0)
            environment.push_back(*variable);
    }
    environment.push_back(preload.data());
    environment.push_back(nullptr);

    const double start = NowMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environment.data()) != 0)
        return Fail("cannot start the program");

    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    const double deadline = start + kMapTimeoutMs;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped =
                (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                reinterpret_cast<xcb_map_notify_event_t*>(event)->event == root &&
                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            free(event);
            if (!mapped)
                continue;
            const double mappedAt = NowMs();
            kill(pid, SIGSTOP);
            waitpid(pid, nullptr, WUNTRACED);
            const double cpu = CpuMs(pid);
            const long rss = RssKib(pid);
            EndProgram(pid);
            xcb_disconnect(connection);
            std::printf("%.3f %.3f %ld\n", mappedAt - start, cpu, rss);
            return 0;
        }
        if (xcb_connection_has_error(connection)) {
            EndProgram(pid);
            return Fail("the connection to the X server broke");
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            xcb_disconnect(connection);
            return Fail("the program ended before it mapped a window");
        }
        const double left = deadline - NowMs();
        if (left <= 0) {
            EndProgram(pid);
            xcb_disconnect(connection);
            return Fail("no window was mapped within 30 s");
        }
        poll(&watched, 1, static_cast<int>(left < 100 ? left : 100));
    }
}
