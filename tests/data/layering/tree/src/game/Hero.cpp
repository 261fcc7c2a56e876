#include "game/Hero.hpp"
#include "rt/render/Sprite.hpp"
