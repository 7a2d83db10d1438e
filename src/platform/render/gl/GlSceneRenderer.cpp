#include "platform/render/gl/GlSceneRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/gl/GlTextures.h"

namespace skid {
namespace {

constexpr int kInstanceFloats = 28;  // model 16, colour 4, reflection 4, uv offset and scale 4
constexpr int kLabelFloats = 9;      // position 3, uv 2, colour 4

const char* kMainVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iReflect;
layout(location = 9) in vec4 iUv;
layout(location = 10) in vec4 aColor;  // per vertex; (1, 1, 1, 1) for meshes without colours
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vReflect;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose for a rotation and scale, without inverting per vertex.
    vec3 inv = vec3(1.0 / max(dot(m[0], m[0]), 1e-8), 1.0 / max(dot(m[1], m[1]), 1e-8),
                    1.0 / max(dot(m[2], m[2]), 1e-8));
    vNormal = m * (aNormal * inv);
    vWorld = world.xyz;
    vUv = aUv * iUv.zw + iUv.xy;
    vColor = iColor * aColor;
    vReflect = iReflect;
    gl_Position = uViewProj * world;
}
)";

const char* kMainFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vReflect;
uniform int uMode;  // ShaderKind: 0 lit, 1 unlit, 2 glass, 3 transparent, 4 emissive, 5 overlay
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uHasTex == 1) base *= texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uSunDir;
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), 48.0);
    vec3 rgb;
    float alpha = base.a;
    if (uMode == 1) {
        rgb = base.rgb;
    } else if (uMode == 4) {
        rgb = base.rgb * 1.25 + vec3(0.05);
    } else if (uMode == 2) {
        // Glass: a little of its own colour, the sky mirrored in it tinted by _ReflectColor,
        // stronger at grazing angles.
        vec3 r = reflect(-v, n);
        vec3 env = mix(uHorizon, uSky, clamp(r.y * 1.5, 0.0, 1.0));
        float fresnel = 0.25 + 0.75 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
        vec3 tint = vReflect.a > 0.0 ? vReflect.rgb : vec3(0.6);
        rgb = base.rgb * (uAmbient + uSunColor * diffuse) * 0.6 + env * tint * fresnel + uSunColor * specular;
        alpha = clamp(base.a + fresnel * 0.45 + specular, 0.0, 1.0);
    } else {
        rgb = base.rgb * (uAmbient + uSunColor * diffuse) + uSunColor * specular * 0.18;
    }
    if (uFog == 1) {
        float f = clamp((uFogRange.y - dist) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, alpha);
}
)";

const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = dir.y;
    vec3 c = up > 0.0 ? mix(uHorizon, uSky, pow(min(up * 2.2, 1.0), 0.7)) : mix(uHorizon, uGround, min(-up * 6.0, 1.0));
    float sun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

const char* kLabelVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out float vDist;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDist = length(aPos - uEye);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kLabelFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDist;
uniform sampler2D uTex;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    if (uFog == 1) {
        float f = clamp((uFogRange.y - vDist) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    if (c.a < 0.01) discard;
    fragColor = c;
}
)";

Color horizonOf(const RenderSettings& s) {
    return s.fog ? s.fogColor : lerp(s.sky, Color::white(), 0.45f);
}

}  // namespace

GlSceneRenderer::~GlSceneRenderer() {
    if (!gl::DeleteBuffers) return;
    for (auto& [k, m] : meshes_) release(m);
    if (instanceVbo_) gl::DeleteBuffers(1, &instanceVbo_);
    if (labelVbo_) gl::DeleteBuffers(1, &labelVbo_);
    if (labelVao_) gl::DeleteVertexArrays(1, &labelVao_);
    if (skyVao_) gl::DeleteVertexArrays(1, &skyVao_);
}

bool GlSceneRenderer::init(std::string& error) {
    if (!mainProgram_.build(kMainVs, kMainFs, error)) return false;
    if (!skyProgram_.build(kSkyVs, kSkyFs, error)) return false;
    if (!labelProgram_.build(kLabelVs, kLabelFs, error)) return false;
    gl::GenBuffers(1, &instanceVbo_);
    // Meshes without vertex colours read this constant instead.
    gl::VertexAttrib4f(10, 1, 1, 1, 1);
    gl::GenVertexArrays(1, &skyVao_);
    gl::GenVertexArrays(1, &labelVao_);
    gl::GenBuffers(1, &labelVbo_);
    gl::BindVertexArray(labelVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    const GLsizei stride = kLabelFloats * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    gl::BindVertexArray(0);
    return true;
}

void GlSceneRenderer::release(GpuMesh& m) {
    if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl::DeleteBuffers(1, &m.ibo);
    if (m.cbo) gl::DeleteBuffers(1, &m.cbo);
    m.vao = m.vbo = m.ibo = m.cbo = 0;
}

GlSceneRenderer::GpuMesh* GlSceneRenderer::meshFor(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // Same address but another mesh (the old one died), or new vertices: upload again.
    if (g.vao && (g.owner.lock() != mesh || g.version != mesh->version)) release(g);
    if (g.vao) return &g;
    g.owner = mesh;
    g.version = mesh->version;
    g.indexCount = GLsizei(mesh->indices.size());
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
                   GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, uv)));
    for (GLuint loc = 3; loc <= 9; ++loc) {
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribDivisor(loc, 1);
    }
    if (!mesh->colors.empty() && mesh->colors.size() == mesh->vertices.size()) {
        gl::GenBuffers(1, &g.cbo);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.cbo);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->colors.size() * sizeof(Color)), mesh->colors.data(),
                       GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(10);
        gl::VertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
    }
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    gl::BindVertexArray(0);
    return &g;
}

void GlSceneRenderer::setCommonUniforms(GlProgram& p, const RenderList& list, const RenderSettings& s) {
    const RenderView& v = list.view();
    gl::UniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, v.viewProjection.m);
    gl::Uniform3f(p.uniform("uEye"), v.eye.x, v.eye.y, v.eye.z);
    gl::Uniform1i(p.uniform("uFog"), s.fog ? 1 : 0);
    gl::Uniform3f(p.uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    gl::Uniform2f(p.uniform("uFogRange"), s.fogStart, s.fogEnd);
    gl::Uniform1i(p.uniform("uTex"), 0);
}

void GlSceneRenderer::drawSky(const RenderList& list, const RenderSettings& s) {
    skyProgram_.use();
    Mat4 inv = list.view().viewProjection.inverse();
    gl::UniformMatrix4fv(skyProgram_.uniform("uInvViewProj"), 1, GL_FALSE, inv.m);
    Color h = horizonOf(s);
    Color ground = lerp(h, Color::hex(0x4a5a3a), 0.5f);
    gl::Uniform3f(skyProgram_.uniform("uSky"), s.sky.r, s.sky.g, s.sky.b);
    gl::Uniform3f(skyProgram_.uniform("uHorizon"), h.r, h.g, h.b);
    gl::Uniform3f(skyProgram_.uniform("uGround"), ground.r, ground.g, ground.b);
    Vec3 d = list.sunDirection();
    Color c = list.sunColor();
    gl::Uniform3f(skyProgram_.uniform("uSunDir"), d.x, d.y, d.z);
    gl::Uniform3f(skyProgram_.uniform("uSunColor"), c.r, c.g, c.b);
    // Drawn after the opaque pass on the far plane: only the pixels nothing else covers.
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(skyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlSceneRenderer::draw(const RenderList& list, const RenderSettings& s, ImFont* font,
                           GLuint fontTexture) {
    stats_ = {};
    if (!list.hasCamera()) return;
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);

    // Every instance of the frame in one buffer, in draw order; each batch points into it.
    const auto& items = list.items();
    instanceData_.resize(items.size() * kInstanceFloats);
    float* out = instanceData_.data();
    for (const DrawItem& it : items) {
        std::copy(std::begin(it.model.m), std::end(it.model.m), out);
        out += 16;
        *out++ = it.color.r, *out++ = it.color.g, *out++ = it.color.b, *out++ = it.color.a;
        *out++ = it.reflect.r, *out++ = it.reflect.g, *out++ = it.reflect.b, *out++ = it.reflect.a;
        *out++ = it.texOffset.x, *out++ = it.texOffset.y, *out++ = it.texScale.x, *out++ = it.texScale.y;
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = instanceData_.size() * sizeof(float);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instanceData_.data());

    mainProgram_.use();
    setCommonUniforms(mainProgram_, list, s);
    Vec3 sd = list.sunDirection();
    Color sc = list.sunColor();
    gl::Uniform3f(mainProgram_.uniform("uSunDir"), sd.x, sd.y, sd.z);
    gl::Uniform3f(mainProgram_.uniform("uSunColor"), sc.r, sc.g, sc.b);
    gl::Uniform3f(mainProgram_.uniform("uAmbient"), s.ambient.r, s.ambient.g, s.ambient.b);
    gl::Uniform3f(mainProgram_.uniform("uSky"), s.sky.r, s.sky.g, s.sky.b);
    Color h = horizonOf(s);
    gl::Uniform3f(mainProgram_.uniform("uHorizon"), h.r, h.g, h.b);
    gl::ActiveTexture(GL_TEXTURE0);

    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // the engine's meshes wind clockwise seen from outside
    RenderPass pass = RenderPass::Opaque;
    bool firstPass = true;
    const GLsizei stride = kInstanceFloats * sizeof(float);
    bool skyDrawn = false;
    auto sky = [&] {
        if (skyDrawn) return;
        skyDrawn = true;
        drawSky(list, s);
        mainProgram_.use();
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
    };
    for (const DrawBatch& b : list.batches()) {
        const DrawItem& head = items[b.first];
        if (firstPass || head.pass != pass) {
            if (head.pass != RenderPass::Opaque) sky();
            firstPass = false;
            pass = head.pass;
            if (pass == RenderPass::Opaque) {
                gl::Disable(GL_BLEND);
                gl::DepthMask(GL_TRUE);
                gl::DepthFunc(GL_LESS);
                gl::Disable(GL_POLYGON_OFFSET_FILL);
            } else {
                gl::Enable(GL_BLEND);
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                gl::DepthMask(GL_FALSE);
                gl::DepthFunc(GL_LEQUAL);
                if (pass == RenderPass::Overlay) {
                    gl::Enable(GL_POLYGON_OFFSET_FILL);
                    gl::PolygonOffset(-1, -1);
                } else {
                    gl::Disable(GL_POLYGON_OFFSET_FILL);
                }
            }
        }
        GpuMesh* g = meshFor(head.renderer->mesh);
        if (!g || g->indexCount == 0) continue;
        gl::Uniform1i(mainProgram_.uniform("uMode"), int(head.shader));
        GLuint tex = textures_.get(*head.texture);
        gl::Uniform1i(mainProgram_.uniform("uHasTex"), tex ? 1 : 0);
        gl::BindTexture(GL_TEXTURE_2D, tex ? tex : textures_.white());
        gl::BindVertexArray(g->vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const size_t base = b.first * size_t(stride);
        for (GLuint k = 0; k < 7; ++k)
            gl::VertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<void*>(base + size_t(k) * 4 * sizeof(float)));
        gl::DrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
        ++stats_.drawCalls;
        stats_.instances += int(b.count);
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    sky();
    drawLabels(list, s, font, fontTexture);

    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    // Meshes that died: let their GPU copies go now and then.
    if (++frames_ % 120 == 0)
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (it->second.owner.expired()) {
                release(it->second);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
}

void GlSceneRenderer::drawLabels(const RenderList& list, const RenderSettings& s, ImFont* font,
                                 GLuint fontTexture) {
    if (!font || !fontTexture || list.labels().empty()) return;
    const Mat4& view = list.view().view;
    // The camera's right and up in the world: the first two rows of the view matrix.
    Vec3 right{view.at(0, 0), view.at(0, 1), view.at(0, 2)}, up{view.at(1, 0), view.at(1, 1), view.at(1, 2)};
    labelData_.clear();
    auto quad = [&](Vec3 origin, float x0, float y0, float x1, float y1, const ImFontGlyph* g, float scale,
                    Color c) {
        Vec3 p00 = origin + right * (x0 * scale) - up * (y0 * scale);
        Vec3 p10 = origin + right * (x1 * scale) - up * (y0 * scale);
        Vec3 p11 = origin + right * (x1 * scale) - up * (y1 * scale);
        Vec3 p01 = origin + right * (x0 * scale) - up * (y1 * scale);
        auto vtx = [&](Vec3 p, float u, float v) {
            labelData_.insert(labelData_.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
        };
        vtx(p00, g->U0, g->V0), vtx(p10, g->U1, g->V0), vtx(p11, g->U1, g->V1);
        vtx(p00, g->U0, g->V0), vtx(p11, g->U1, g->V1), vtx(p01, g->U0, g->V1);
    };
    for (const LabelItem& li : list.labels()) {
        const TextLabel& l = *li.label;
        float scale = std::max(0.001f, l.size) / font->FontSize;
        ImVec2 extent = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, l.text.c_str());
        // A dark outline first (four offsets), then the text.
        const float o = font->FontSize * 0.06f;
        const float offsets[5][2] = {{-o, -o}, {o, -o}, {-o, o}, {o, o}, {0, 0}};
        for (int pass = 0; pass < 5; ++pass) {
            Color c = pass < 4 ? Color{0, 0, 0, l.color.a * 0.8f} : l.color;
            float pen = -extent.x * 0.5f + offsets[pass][0];
            float top = -extent.y * 0.5f + offsets[pass][1];
            for (const char* ch = l.text.c_str(); *ch; ++ch) {
                const ImFontGlyph* g = font->FindGlyph(ImWchar(static_cast<unsigned char>(*ch)));
                if (!g) continue;
                if (g->Visible)
                    quad(li.position, pen + g->X0, top + g->Y0, pen + g->X1, top + g->Y1, g, scale, c);
                pen += g->AdvanceX;
            }
        }
    }
    if (labelData_.empty()) return;
    labelProgram_.use();
    setCommonUniforms(labelProgram_, list, s);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, fontTexture);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(labelVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    size_t bytes = labelData_.size() * sizeof(float);
    if (bytes > labelCapacity_) labelCapacity_ = std::max(bytes, labelCapacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(labelCapacity_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), labelData_.data());
    gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(labelData_.size() / kLabelFloats));
    ++stats_.drawCalls;
}

}  // namespace skid
