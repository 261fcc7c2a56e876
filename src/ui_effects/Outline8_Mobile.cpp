#include "ui_effects/Outline8_Mobile.hpp"

void Outline8_Mobile::ModifyVertices(std::vector<rt::Vertex>& verts) {
    if (!isActive()) return;
    const size_t n = verts.size();
    verts.reserve(9 * n);
    const rt::Vec2 distance = effectDistance();
    size_t pass = 0;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0) continue;
            shadowBlock(verts, pass++, n, distance.x * i, distance.y * j);
        }
    }
}
