#include "mechanisms/Distroy.hpp"

#include "rt/core/GameObject.hpp"

void Distroy::Destrou() { rt::instantiate(deathEffect, gameObject().position(), gameObject().rotation()); }

void Distroy::reflect(rt::Reflect<Distroy>& r) { r.field("deathEffect", &Distroy::deathEffect).op("Destrou", &Distroy::Destrou); }
