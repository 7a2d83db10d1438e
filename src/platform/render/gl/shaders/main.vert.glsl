#version 330 core
// The scene's surfaces, one instance per object: its matrix, colours, uv and paint.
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
layout(location = 11) in vec4 iSurface;  // metallic, clear coat, glow, paint mask
uniform mat4 uViewProj;
uniform float uInflate;  // metres to push the surface out along its normal (halos)
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vReflect;
out vec4 vSurface;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose for a rotation and scale, without inverting per vertex.
    vec3 inv = vec3(1.0 / max(dot(m[0], m[0]), 1e-8), 1.0 / max(dot(m[1], m[1]), 1e-8),
                    1.0 / max(dot(m[2], m[2]), 1e-8));
    vNormal = m * (aNormal * inv);
    world.xyz += normalize(vNormal) * uInflate;
    vWorld = world.xyz;
    vUv = aUv * iUv.zw + iUv.xy;
    // Colours are picked in display space; light adds up in linear space (gamma 2 is close
    // enough and costs a multiply).
    // A merged model marks in its colours' alpha where the instance's paint goes.
    vec4 c = iSurface.w > 0.5 ? vec4(mix(aColor.rgb, iColor.rgb * aColor.rgb, aColor.a), iColor.a) : iColor * aColor;
    vColor = vec4(c.rgb * c.rgb, c.a);
    vReflect = iReflect;
    vSurface = iSurface;
    gl_Position = uViewProj * world;
}
