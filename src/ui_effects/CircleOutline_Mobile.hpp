#pragma once
/// Rings of tinted copies around the element: circleCount rings out to the effect distance, the
/// first with firstSample copies and each further ring sampleIncrement more, alternate rings
/// turned by half a step so the copies interleave. A rounder outline than the square grids.
#include "ui_effects/ModifiedShadow_Mobile.hpp"

class CircleOutline_Mobile : public ModifiedShadow_Mobile {
private:
    int m_circleCount = 2;
    int m_firstSample = 4;
    int m_sampleIncrement = 2;

public:
    int circleCount() const { return m_circleCount; }
    /// Stores at least 1 and asks for a rebuild.
    void setCircleCount(int count);
    int firstSample() const { return m_firstSample; }
    /// Stores at least 2 and asks for a rebuild.
    void setFirstSample(int count);
    int sampleIncrement() const { return m_sampleIncrement; }
    /// Stores at least 1 and asks for a rebuild.
    void setSampleIncrement(int count);

    /// Counts loaded from level data go through the same bounds as the setters.
    void awake() override;
    void ModifyVertices(std::vector<rt::Vertex>& verts) override;

    static void reflect(rt::Reflect<CircleOutline_Mobile>& r);
};
