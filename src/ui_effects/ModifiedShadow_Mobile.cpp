#include "ui_effects/ModifiedShadow_Mobile.hpp"

#include "ui_effects/ListPool_Mobile.hpp"

void ModifiedShadow_Mobile::ModifyMesh(std::vector<rt::Vertex>& vertices) {
    if (!isActive()) return;
    std::vector<rt::Vertex>* list = ListPool_Mobile<rt::Vertex>::Get();
    list->assign(vertices.begin(), vertices.end());
    ModifyVertices(*list);
    // Copied back rather than swapped: the element keeps its own storage, grown once to the
    // outlined size, and the pooled list keeps its own.
    vertices.assign(list->begin(), list->end());
    ListPool_Mobile<rt::Vertex>::Release(list);
}
