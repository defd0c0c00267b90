#include <cstdio>

int main(int argc, char** argv) {
    std::printf("skidlot %s\n", SKIDLOT_VERSION);
    return 0;
}
