/*
 * Ties a generated OpenGL name to a C++ object: Create makes it lazily, moving hands it over, and
 * destruction deletes it, with 0 meaning that nothing is owned.
 */
#pragma once
// Move-only ownership of one OpenGL object name (buffer, vertex array, texture), deleted with its owner.
#include <epoxy/gl.h>

#include <utility>

enum class GlObjectKind { Buffer, VertexArray, Texture };

// Kind picks the matching generate and delete calls at compile time.
template <GlObjectKind Kind>
class GlObject {
  public:
    GlObject() = default;
    // Deleting a nonzero name calls GL, so the owning context must still be current when the
    // object dies.
    ~GlObject() { Release(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        // Without this test a self-move would delete the name and then keep nothing.
        if (this != &other) {
            Release();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    // Generates the name on first use; a current context is required.
    GLuint Create() {
        if (name_ == 0) {
            if constexpr (Kind == GlObjectKind::Buffer) glGenBuffers(1, &name_);
            if constexpr (Kind == GlObjectKind::VertexArray) glGenVertexArrays(1, &name_);
            if constexpr (Kind == GlObjectKind::Texture) glGenTextures(1, &name_);
        }
        return name_;
    }
    // Zero until Create has run; does not generate anything itself.
    [[nodiscard]] GLuint name() const { return name_; }

  private:
    void Release() {
        if (name_ == 0) return;
        if constexpr (Kind == GlObjectKind::Buffer) glDeleteBuffers(1, &name_);
        if constexpr (Kind == GlObjectKind::VertexArray) glDeleteVertexArrays(1, &name_);
        if constexpr (Kind == GlObjectKind::Texture) glDeleteTextures(1, &name_);
        // Zeroed so that a second Release does nothing.
        name_ = 0;
    }

    GLuint name_ = 0;
};

using GlBuffer = GlObject<GlObjectKind::Buffer>;
using GlVertexArray = GlObject<GlObjectKind::VertexArray>;
using GlTexture = GlObject<GlObjectKind::Texture>;
