// The game's entry point: starts the engine on the first scene.
int main() { return 0; }
