/*
 * Builds a new scene object for a scene id and hands its ownership to the caller.
 */
#include "game/boot/SceneFactory.h"

#include <stdexcept>
#include <string>

#include "game/screens/PlayScene.h"
#include "game/screens/StartScene.h"

std::unique_ptr<BaseScene> SceneFactory::Create(EnumSceneID sceneId) {
    switch (sceneId) {
    case EnumSceneID::PLAY:
        return std::make_unique<PlayScene>();
    case EnumSceneID::START:
        return std::make_unique<StartScene>();
    }
    // Reached by a value without a case, such as one cast from an integer.
    throw std::invalid_argument(std::to_string(static_cast<int>(sceneId)) + "不存在的场景");
}
