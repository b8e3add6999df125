// The numbers of the scenario screen's full-screen overlays, one per overlay parent "LayerCanvas" + n.
#pragma once

// 1 dims the screen under the slide-in menu, 2 blocks touches under the branch menu and the loading
// screen, 3 catches the touch that stops auto, forward or rewind play or brings the hidden interface back.
enum class LayerScreen : int { Background = 1, Intermediate = 2, Foreground = 3 };
