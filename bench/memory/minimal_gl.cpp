// The floor a player's device pays for any SDL2 + OpenGL 3.3 game: a window of the game's size,
// a 3.3 core context, the mixer opened as the game opens it, and every frame a clear and a swap.
// Linked against the same libraries as the game, so the two resident sizes compare like with
// like. Runs until closed or sent SIGTERM/SIGINT, or for SECONDS, after which it prints the
// frames it drew and the processor time each cost (what a frame of the game is set against). The
// first second (the context's and the mixer's start, the driver's first frames) is left out of
// that figure, as the game's race frames leave out its start.
//
//   minimal_gl [WIDTH HEIGHT [SECONDS]]

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 540;
    const int height = argc > 2 ? std::atoi(argv[2]) : 960;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "minimal_gl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow("minimal_gl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "minimal_gl: no OpenGL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0)
        std::fprintf(stderr, "minimal_gl: no audio device (%s)\n", Mix_GetError());

    const double seconds = argc > 3 ? std::atof(argv[3]) : 0.0;
    const Uint64 start = SDL_GetTicks64();
    long frames = 0;
    // Processor time and frames from the end of the first second on.
    auto processorMs = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    };
    const Uint64 settled = seconds > 1.0 ? 1000 : 0;
    double settledMs = 0.0;
    long settledFrames = -1;
    bool running = true;
    while (running) {
        if (seconds > 0.0 && SDL_GetTicks64() - start >= static_cast<Uint64>(seconds * 1000.0))
            break;
        if (settledFrames < 0 && SDL_GetTicks64() - start >= settled) {
            settledMs = processorMs();
            settledFrames = frames;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        ++frames;
        SDL_Delay(16);
    }
    const long counted = frames - (settledFrames < 0 ? frames : settledFrames);
    if (seconds > 0.0 && counted > 0)
        std::printf("minimal frames %ld processor_ms_per_frame %.3f\n", counted,
                    (processorMs() - settledMs) / counted);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
