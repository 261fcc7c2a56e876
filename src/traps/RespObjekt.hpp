#pragma once
/// A spawner of scaled copies: Respaun scales its object (the source itself) and spawns a copy
/// of it where the spawner stands.
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

class RespObjekt : public rt::Component {
public:
    /// The object to copy: a scene object or a template.
    rt::Template Objekt;
    /// Uniform scale given to Objekt before copying.
    float Scale = 3.0f;

    /// Scales Objekt and spawns a copy of it at the own position and rotation.
    void Respaun();

    static void reflect(rt::Reflect<RespObjekt>& r);
};
