// Where the scenario screen's slide-in menu is.
#pragma once

enum class MenuStatus : int { Open = 0, Close = 1, PrepareOpen = 2 };
