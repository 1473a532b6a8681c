// Placeholder until the driver lands.
#include <cstdio>

int main() {
    std::puts("tavolin-keys: not built yet");
    return 0;
}
