/*
 * Builds the vertex and index lists of a box, cylinder, sphere, wedge or plane, centred on the
 * origin and one unit across. ShapeMesh::Build starts an empty mesh, wraps it in a MeshWriter and
 * runs one builder, which adds vertices and then triangles that name them by index. The writer
 * settles the winding of each triangle from its vertex normals, so builders may list corners in
 * either turning direction. Vertices are shared only where one normal suits the faces that meet
 * there, which keeps flat faces hard-edged.
 */
#include "platform/gl/shape_mesh.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 24;  // around the cylinder and the sphere
constexpr int kSphereRings = 14;

// Appends to a mesh it does not own, so the mesh must outlive the writer.
class MeshWriter {
  public:
    explicit MeshWriter(ShapeMesh& mesh) : mesh_(mesh) {}

    // Returns the index of the vertex just added. The normal may have any length but zero: the
    // wedge's (0, 1, -1) is stored as about (0, 0.707, -0.707). Indices are 16 bits wide, which
    // limits a mesh to 65536 vertices; the sphere, the largest here, has 375.
    uint16_t Vertex(Vector3 position, Vector3 normal) {
        mesh_.vertices.push_back({position, glm::normalize(normal)});
        return static_cast<uint16_t>(mesh_.vertices.size() - 1);
    }
    // Orders the corners so that the face is front-facing from the side its normals point to. In a
    // left-handed view a counter-clockwise screen triangle has (b - a) x (c - a) pointing away from the
    // viewer, that is against the outward normal.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const auto& v = mesh_.vertices;
        const Vector3 n = v[a].normal + v[b].normal + v[c].normal;
        const Vector3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // For the box's +x face the first corners give a cross product of (1, 0, 0) and the
        // normals sum to (3, 0, 0). The dot product is 3, so b and c trade places.
        if (glm::dot(cross, n) > 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // The corners must follow the edge of the face in order, because it is split along the
    // diagonal from p0 to p2.
    void Quad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 normal) {
        const uint16_t a = Vertex(p0, normal), b = Vertex(p1, normal), c = Vertex(p2, normal),
                       d = Vertex(p3, normal);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

  private:
    ShapeMesh& mesh_;
};

void BuildBox(MeshWriter& w) {
    const float h = 0.5f;
    w.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    w.Quad({-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}, {-1, 0, 0});
    w.Quad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    w.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    w.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    w.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
}

void BuildWedge(MeshWriter& w) {
    const float h = 0.5f;
    w.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // bottom
    w.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});       // high back wall
    w.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, {0, 1, -1});    // slope
    for (const float x : {-h, h}) {
        const Vector3 n(x, 0, 0);
        // The three Vertex calls may run in any order. That only changes where the corners land in
        // the vertex list, since each index still reaches its own parameter.
        w.Triangle(w.Vertex({x, -h, -h}, n), w.Vertex({x, -h, h}, n), w.Vertex({x, h, h}, n));
    }
}

void BuildPlane(MeshWriter& w) {
    // Both sides, so that a plane tilted away from the camera does not vanish.
    const float h = 0.5f;
    // Both quads list the same corners; their opposite normals make Triangle wind them opposite
    // ways.
    w.Quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0});
    w.Quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, -1, 0});
}

void BuildCylinder(MeshWriter& w) {
    const float r = 0.5f, h = 0.5f;
    const auto rim = [&](int i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kRoundSegments;
        return Vector3(std::cos(a) * r, 0.0f, std::sin(a) * r);
    };
    for (int i = 0; i < kRoundSegments; ++i) {
        // Rim points have no height, so they double as outward normals. Neighbouring segments get
        // matching normals along their common edge, which makes the side shade as round.
        const Vector3 p0 = rim(i), p1 = rim(i + 1);
        const uint16_t a = w.Vertex(p0 + Vector3(0, -h, 0), p0), b = w.Vertex(p1 + Vector3(0, -h, 0), p1),
                       c = w.Vertex(p1 + Vector3(0, h, 0), p1), d = w.Vertex(p0 + Vector3(0, h, 0), p0);
        w.Triangle(a, b, c);
        w.Triangle(a, c, d);
    }
    for (const float y : {-h, h}) {
        const Vector3 n(0, y, 0);
        // The caps need vertices of their own, as their normals point along the axis and not
        // outwards like those of the side.
        const uint16_t centre = w.Vertex({0, y, 0}, n);
        for (int i = 0; i < kRoundSegments; ++i)
            w.Triangle(centre, w.Vertex(rim(i) + Vector3(0, y, 0), n),
                       w.Vertex(rim(i + 1) + Vector3(0, y, 0), n));
    }
}

void BuildSphere(MeshWriter& w, ShapeMesh& mesh) {
    const auto base = static_cast<uint16_t>(mesh.vertices.size());
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / kSphereRings;
        // The last column repeats the position of the first, so that the index a + 1 below needs
        // no wrap-around. This makes 15 rows of 25 vertices.
        for (int i = 0; i <= kRoundSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kRoundSegments;
            const Vector3 n(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
            w.Vertex(n * 0.5f, n);
        }
    }
    const int stride = kRoundSegments + 1;
    for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int i = 0; i < kRoundSegments; ++i) {
            // With base 0, ring 1 and i 0 give a = 25, b = 26, c = 51 and d = 50: two neighbours
            // in one row and the two beneath them.
            const auto a = static_cast<uint16_t>(base + ring * stride + i);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + stride + 1);
            const auto d = static_cast<uint16_t>(a + stride);
            // The pole rows collapse one triangle of each quad to a point: leave it out.
            if (ring != 0) w.Triangle(a, b, c);
            if (ring != kSphereRings - 1) w.Triangle(a, c, d);
        }
    }
}

}  // namespace

ShapeMesh ShapeMesh::Build(MeshShape shape) {
    ShapeMesh mesh;
    MeshWriter w(mesh);
    switch (shape) {
        case MeshShape::Box:
            BuildBox(w);
            break;
        case MeshShape::Cylinder:
            BuildCylinder(w);
            break;
        case MeshShape::Sphere:
            BuildSphere(w, mesh);
            break;
        case MeshShape::Wedge:
            BuildWedge(w);
            break;
        case MeshShape::Plane:
            BuildPlane(w);
            break;
        // Count is not a shape and yields an empty mesh.
        case MeshShape::Count:
            break;
    }
    return mesh;
}
