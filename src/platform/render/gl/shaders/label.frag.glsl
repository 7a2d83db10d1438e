#version 330 core
// Camera-facing 3D text from the font atlas, fogged like the world.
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
