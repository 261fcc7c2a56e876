#include "ui_effects/BoxOutline_Mobile.hpp"

#include "rt/core/Math.hpp"

void BoxOutline_Mobile::setHalfSampleCountX(int count) {
    m_halfSampleCountX = rt::clamp(count, 1, maxHalfSampleCount);
    refreshGraphic();
}

void BoxOutline_Mobile::setHalfSampleCountY(int count) {
    m_halfSampleCountY = rt::clamp(count, 1, maxHalfSampleCount);
    refreshGraphic();
}

void BoxOutline_Mobile::awake() {
    setHalfSampleCountX(m_halfSampleCountX);
    setHalfSampleCountY(m_halfSampleCountY);
}

void BoxOutline_Mobile::ModifyVertices(std::vector<rt::Vertex>& verts) {
    if (!isActive()) return;
    const int hx = m_halfSampleCountX, hy = m_halfSampleCountY;
    const size_t n = verts.size();
    verts.reserve(static_cast<size_t>(2 * hx + 1) * n * static_cast<size_t>(2 * hy + 1));
    const float dx = effectDistance().x / static_cast<float>(hx);
    const float dy = effectDistance().y / static_cast<float>(hy);
    size_t pass = 0;
    for (int x = -hx; x <= hx; ++x) {
        for (int y = -hy; y <= hy; ++y) {
            if (x == 0 && y == 0) continue;
            shadowBlock(verts, pass++, n, dx * static_cast<float>(x), dy * static_cast<float>(y));
        }
    }
}

void BoxOutline_Mobile::reflect(rt::Reflect<BoxOutline_Mobile>& r) {
    rt::Shadow::reflect(r);
    r.field("m_halfSampleCountX", &BoxOutline_Mobile::m_halfSampleCountX)
        .field("m_halfSampleCountY", &BoxOutline_Mobile::m_halfSampleCountY);
}
