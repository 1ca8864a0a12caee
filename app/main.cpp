// The hoofbeat executable. Until the window exists it runs headless on an empty scene.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

int main(int argc, char** argv) {
    int frames = 60;
    float fixedDelta = 1.0f / 60.0f;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (arg == "--fixed-delta" && i + 1 < argc) fixedDelta = std::strtof(argv[++i], nullptr);
    }
    hb::Engine engine;
    engine.Scenes().RegisterScene("MainMenu", [](hb::Scene& scene) { scene.CreateObject("Root"); });
    hb::Log::Info("hoofbeat: no window yet; running headless on an empty \"MainMenu\" scene for {} frames", frames);
    engine.Scenes().LoadSceneImmediately("MainMenu");
    for (int f = 0; f < frames; ++f) engine.Step(fixedDelta);
    hb::Log::Info("hoofbeat: done after {} frames", frames);
    return 0;
}
