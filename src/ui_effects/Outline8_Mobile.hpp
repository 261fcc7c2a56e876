#pragma once
/// Eight tinted copies of the element around it, at the effect distance along x, y and both
/// diagonals: a thick outline for text over busy backgrounds.
#include "ui_effects/ModifiedShadow_Mobile.hpp"

class Outline8_Mobile : public ModifiedShadow_Mobile {
public:
    void ModifyVertices(std::vector<rt::Vertex>& verts) override;

    static void reflect(rt::Reflect<Outline8_Mobile>& r) { rt::Shadow::reflect(r); }
};
