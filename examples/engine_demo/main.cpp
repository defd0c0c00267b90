// The engine on its own: a UI scene and a 3D scene, in a window or headless.
//   skidlot_engine_demo                 opens a window
//   skidlot_engine_demo --headless --script FILE   plays a script (screenshots, checks)
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/Locations.h"
#include "engine/core/AppPaths.h"
#include "examples/engine_demo/DemoScenes.h"

int main(int argc, char** argv) {
    std::string error;
    const auto cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "skidlot_engine_demo: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    engine::AppPaths::SetAssetsDir(FindAssetsDir(cl->assetsDir));
    AppHost host;
    if (!host.Init(*cl, error)) {
        std::fprintf(stderr, "skidlot_engine_demo: %s\n", error.c_str());
        return 1;
    }
    RegisterDemoScenes();
    return host.Run("UIDemo");
}
