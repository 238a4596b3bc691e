#include "platform/gl/gl_program.h"

#include <string>

#include "platform/log.h"

namespace {

// Desktop GL reads the shaders as 3.30 core, GLES as 3.00 es; the bodies use only what both have. ES
// shaders state their precision: highp floats (positions and fog distances need them; every ES 3.0 GPU
// has them in both stages) and mediump textures (the atlas holds 8-bit channels; lowp, the default, may
// be too coarse on phones for coverage multiplied by a colour).
std::string_view VersionHeader() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                   "precision mediump sampler2D;\n";
}

GLuint Compile(std::string_view programName, GLenum type, std::string_view body) {
    const std::string_view header = VersionHeader();
    // The version directive has to come first, so the header is passed as a separate string before
    // the body. Explicit lengths spare the views a terminating null.
    const GLchar* parts[2] = {header.data(), body.data()};
    const GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null; an empty log still gets one character of
    // storage.
    std::string message(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, message.data());
    Log::Error(std::string("GL: the ") + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of '" +
               std::string(programName) + "' does not compile: " + message);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (program_ != 0) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Skipped after a failed vertex shader, so one broken program logs one compile error.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string message(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, message.data());
        Log::Error("GL: the program '" + std::string(name) + "' does not link: " + message);
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only here, once the new one has linked.
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
    return true;
}
