#pragma once
/// A grid of tinted copies around the element: (2 * halfSampleCountX + 1) by
/// (2 * halfSampleCountY + 1) positions spread evenly over the effect distance, the centre left
/// to the element itself. With one copy each way it is the same grid as Outline8_Mobile.
#include "ui_effects/ModifiedShadow_Mobile.hpp"

class BoxOutline_Mobile : public ModifiedShadow_Mobile {
public:
    /// Upper bound of the half sample counts.
    static constexpr int maxHalfSampleCount = 20;

private:
    int m_halfSampleCountX = 1;
    int m_halfSampleCountY = 1;

public:
    int halfSampleCountX() const { return m_halfSampleCountX; }
    /// Stores count clamped to [1, maxHalfSampleCount] and asks for a rebuild.
    void setHalfSampleCountX(int count);
    int halfSampleCountY() const { return m_halfSampleCountY; }
    void setHalfSampleCountY(int count);

    /// Counts loaded from level data go through the same clamp as the setters.
    void awake() override;
    void ModifyVertices(std::vector<rt::Vertex>& verts) override;

    static void reflect(rt::Reflect<BoxOutline_Mobile>& r);
};
