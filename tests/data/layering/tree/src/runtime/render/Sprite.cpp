#include "rt/render/Sprite.hpp"

#include <SDL.h>
#include <vector>
