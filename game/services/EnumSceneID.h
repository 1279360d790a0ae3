#pragma once

// The two logical scenes inside the one engine scene.
enum class EnumSceneID { START = 0, PLAY = 1 };
