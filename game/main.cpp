#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/app/GameBootstrap.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return engine::Application::Main(args, GameBootstrap::BuildScene);
}
