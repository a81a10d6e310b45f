#pragma once
// A linked GLSL program with its uniforms found by name. A shader that fails to compile is
// logged with its name and the driver's message, and the program stays unusable (draws
// nothing) rather than ending the game.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool ok() const { return id_ != 0; }
    void Use() const;

    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const glm::vec2& v);
    void Set(const char* uniform, const glm::vec3& v);
    void Set(const char* uniform, const glm::vec4& v);
    void Set(const char* uniform, const glm::mat4& v);

private:
    int Location(const char* uniform);
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine::gl
