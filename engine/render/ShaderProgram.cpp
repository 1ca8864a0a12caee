/*
 * Compiles a vertex and a fragment shader, links them into one program and looks up its uniforms
 * by name. Build must succeed before the program is used or asked for a uniform, and everything
 * here needs a current GL context. A failed step frees what it created and leaves the driver's
 * message in error.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace hb::render {
namespace {

// The driver's message for a failed shader or program; both kinds share the query shape.
std::string InfoLog(GLuint id, void (*getParameter)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    GLint length = 0;
    getParameter(id, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zeroed character, so an empty log still gives a terminated string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    getLog(id, length, nullptr, log.data());
    return log.data();
}

// Returns a shader the caller must delete, or 0 with error filled in.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (m_Program) glDeleteProgram(m_Program);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vs);
    glAttachShader(m_Program, fs);
    glLinkProgram(m_Program);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(m_Program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(m_Program);
        // Zero keeps the destructor from deleting the program again.
        m_Program = 0;
        return false;
    }
    return true;
}

// A missing uniform's -1 is cached too, and glUniform calls ignore that location. The driver is
// asked only once per name.
GLint ShaderProgram::Uniform(const char* name) {
    auto it = m_Uniforms.find(name);
    if (it != m_Uniforms.end()) return it->second;
    GLint location = glGetUniformLocation(m_Program, name);
    m_Uniforms.emplace(name, location);
    return location;
}

}  // namespace hb::render
