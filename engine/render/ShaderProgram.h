#pragma once
// A linked pair of GLSL shaders with cached uniform locations.
#include <string>
#include <unordered_map>

#include "engine/render/Gl.h"

namespace hb::render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(m_Program); }
    // -1 for a uniform the program does not have (the driver may drop unused ones).
    [[nodiscard]] GLint Uniform(const char* name);

private:
    GLuint m_Program = 0;
    std::unordered_map<std::string, GLint> m_Uniforms;
};

}  // namespace hb::render
