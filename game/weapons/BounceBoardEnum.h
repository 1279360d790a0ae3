#pragma once

// Which screen edge a bounce board lines.
enum class BounceBoardEnum { Top = 0, Bottom = 1, Left = 2, Right = 3 };
