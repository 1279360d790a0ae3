// Placeholder translation unit so the game library exists before its first subsystem lands.
namespace game {
int GameLibraryLinked() { return 1; }
} // namespace game
