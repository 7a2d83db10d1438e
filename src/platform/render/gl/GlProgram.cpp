/*
 * Compiles two GLSL sources, links them into one program and remembers where its uniforms are.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace skid {
namespace {

// Gives 0 on failure, with the log in error and the shader already deleted; otherwise the caller
// owns the shader.
GLuint compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = gl::CreateShader(kind);
    gl::ShaderSource(s, 1, &src, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl::GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(std::max(1, len)));
        gl::GetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    // The pointer is null if the functions were never loaded.
    if (id_ && gl::DeleteProgram) gl::DeleteProgram(id_);
}

bool GlProgram::build(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        gl::DeleteShader(v);
        return false;
    }
    id_ = gl::CreateProgram();
    gl::AttachShader(id_, v);
    gl::AttachShader(id_, f);
    gl::LinkProgram(id_);
    // Deleting an attached shader only marks it; it goes when the program does.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    GLint ok = 0;
    gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl::GetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(std::max(1, len)));
        gl::GetProgramInfoLog(id_, GLsizei(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        // The failed program stays in id_, and the destructor deletes it.
        return false;
    }
    return true;
}

// A name the program lacks gives -1, which is remembered too; GL ignores uniform calls on location
// -1.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = gl::GetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace skid
