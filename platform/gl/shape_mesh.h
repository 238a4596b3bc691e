#pragma once
// The indexed triangle mesh of each unit shape, built on the CPU. Triangles are wound so that they are
// front-facing (counter-clockwise on screen) when seen from outside through a left-handed view, which lets
// the renderer cull back faces with GL's default front face.
#include <cstdint>
#include <vector>

#include "platform/render_list.h"

struct ShapeVertex {
    Vector3 position;
    Vector3 normal;  // outward
};

struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<uint16_t> indices;

    [[nodiscard]] static ShapeMesh Build(MeshShape shape);
};
