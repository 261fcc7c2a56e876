#pragma once
/// Spawns an effect where its object stands when told to; the object itself stays.
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

class Distroy : public rt::Component {
public:
    /// The effect spawned.
    rt::Template deathEffect;

    void Destrou();

    static void reflect(rt::Reflect<Distroy>& r);
};
