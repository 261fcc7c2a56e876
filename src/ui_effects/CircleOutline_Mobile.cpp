#include "ui_effects/CircleOutline_Mobile.hpp"

#include "rt/core/Math.hpp"

#include <algorithm>
#include <cmath>

void CircleOutline_Mobile::setCircleCount(int count) {
    m_circleCount = std::max(count, 1);
    refreshGraphic();
}

void CircleOutline_Mobile::setFirstSample(int count) {
    m_firstSample = std::max(count, 2);
    refreshGraphic();
}

void CircleOutline_Mobile::setSampleIncrement(int count) {
    m_sampleIncrement = std::max(count, 1);
    refreshGraphic();
}

void CircleOutline_Mobile::awake() {
    setCircleCount(m_circleCount);
    setFirstSample(m_firstSample);
    setSampleIncrement(m_sampleIncrement);
}

void CircleOutline_Mobile::ModifyVertices(std::vector<rt::Vertex>& verts) {
    if (!isActive()) return;
    const int c = m_circleCount, f = m_firstSample, s = m_sampleIncrement;
    const size_t n = verts.size();
    // Copies on all rings: f + (f + s) + ... + (f + (c - 1) s), plus the source block. In 64 bits,
    // so large counts from data cannot overflow the sum.
    const int64_t copies = (int64_t{s} * (c - 1) + 2 * int64_t{f}) * c / 2;
    verts.reserve(static_cast<size_t>(copies + 1) * n);
    const rt::Vec2 distance = effectDistance();
    size_t pass = 0;
    for (int ring = 1; ring <= c; ++ring) {
        const int samples = f + (ring - 1) * s;
        const float step = 2.0f * rt::kPi / static_cast<float>(samples);
        float angle = ring % 2 == 1 ? 0.5f * step : 0.0f;
        const float rx = distance.x / static_cast<float>(c) * static_cast<float>(ring);
        const float ry = distance.y / static_cast<float>(c) * static_cast<float>(ring);
        for (int i = 0; i < samples; ++i) {
            shadowBlock(verts, pass++, n, rx * std::cos(angle), ry * std::sin(angle));
            angle += step;
        }
    }
}

void CircleOutline_Mobile::reflect(rt::Reflect<CircleOutline_Mobile>& r) {
    rt::Shadow::reflect(r);
    r.field("m_circleCount", &CircleOutline_Mobile::m_circleCount)
        .field("m_firstSample", &CircleOutline_Mobile::m_firstSample)
        .field("m_sampleIncrement", &CircleOutline_Mobile::m_sampleIncrement);
}
