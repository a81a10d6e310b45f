// Registers the game's component types with the engine's reflection (filled as subsystems land).
namespace game {
void RegisterGameTypes() {}
}  // namespace game
