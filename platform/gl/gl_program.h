#pragma once
// A linked GLSL program built from sources written in the GLES 3.0 subset of GLSL 3.30; the version line
// is chosen for the current context (desktop core or ES).
#include <epoxy/gl.h>

#include <string_view>
#include <utility>

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles and links; logs the compiler's message with the program's name and returns false on failure.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    [[nodiscard]] GLuint name() const { return program_; }
    [[nodiscard]] bool valid() const { return program_ != 0; }
    [[nodiscard]] GLint Uniform(const char* uniformName) const {
        return glGetUniformLocation(program_, uniformName);
    }

  private:
    GLuint program_ = 0;
};
