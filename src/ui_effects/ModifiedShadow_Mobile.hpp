#pragma once
/// The base of the outline effects: on every rebuild of the text or image on its object it hands
/// the element's vertices, in a list borrowed from ListPool_Mobile, to ModifyVertices, and makes
/// the result the element's geometry. The base changes nothing; each outline overrides
/// ModifyVertices with its own pattern of shadow passes.
///
/// The effect colour, distance and use-graphic-alpha come from rt::Shadow, as does the shadow
/// pass: each pass tints and shifts the latest block of source vertices and appends an untouched
/// copy, so the source geometry always ends the list and draws on top.
#include "rt/ui/Graphic.hpp"

#include <vector>

class ModifiedShadow_Mobile : public rt::Shadow {
public:
    /// The mesh-modifier hook, called by the UI on every rebuild of the element.
    void modifyMesh(std::vector<rt::Vertex>& vertices) override { ModifyMesh(vertices); }
    void ModifyMesh(std::vector<rt::Vertex>& vertices);
    /// Reworks a triangle list of the element's vertices; nothing in the base.
    virtual void ModifyVertices(std::vector<rt::Vertex>& verts) {}

    static void reflect(rt::Reflect<ModifiedShadow_Mobile>& r) { rt::Shadow::reflect(r); }

protected:
    /// Runs the shadow pass over block `block` of n vertices with this offset and the effect colour.
    void shadowBlock(std::vector<rt::Vertex>& verts, size_t block, size_t n, float x, float y) const {
        applyShadow(verts, effectColor(), block * n, (block + 1) * n, x, y);
    }
};
