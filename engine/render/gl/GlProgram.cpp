/*
 * Compiles a vertex and a fragment shader, links them, and sets uniforms on the result by name.
 * Build stores the program's id only after both stages compile and the link succeeds, so a
 * non-zero id marks a usable program. The Set overloads share one cached name lookup and write to
 * whichever program is current, so Use has to come before them.
 */
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating null and is 0 when there is no log, so the buffer holds
    // at least one character.
    std::string text(size_t(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log("Renderer: the {} shader of '{}' does not compile: {}",
            stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, InfoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Both stages are compiled before either result is tested, so one run logs the errors of both.
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        GLuint p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok)
            id_ = p;
        else {
            Log("Renderer: the shaders of '{}' do not link: {}", name, InfoLog(p, true));
            glDeleteProgram(p);
        }
    }
    // A linked program no longer needs its shader objects. Deleting one that is still attached
    // only marks it, and GL frees it along with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return ok();
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    // A missing name is cached as -1 like any other location, and GL silently ignores writes to
    // -1.
    if (it == locations_.end())
        it = locations_.emplace(uniform, id_ ? glGetUniformLocation(id_, uniform) : -1).first;
    return it->second;
}

void GlProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void GlProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, const glm::vec2& v) {
    glUniform2fv(Location(u), 1, &v.x);
}
void GlProgram::Set(const char* u, const glm::vec3& v) {
    glUniform3fv(Location(u), 1, &v.x);
}
void GlProgram::Set(const char* u, const glm::vec4& v) {
    glUniform4fv(Location(u), 1, &v.x);
}
void GlProgram::Set(const char* u, const glm::mat4& v) {
    // No transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace engine::gl
