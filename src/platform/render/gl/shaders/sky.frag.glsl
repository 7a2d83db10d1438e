#version 330 core
// The sky gradient and the sun, on the far plane behind everything drawn.
in vec3 vRay;  // w is 1 at every corner: plain linear interpolation
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = dir.y;
    vec3 c = up > 0.0 ? mix(uHorizon, uSky, pow(min(up * 2.2, 1.0), 0.7)) : mix(uHorizon, uGround, min(-up * 6.0, 1.0));
    // The sun's disc and glow, sun^600 and sun^12, by squaring: a software rasteriser's pow is
    // a log and an exp per pixel.
    float s = max(dot(dir, -uSunDir), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
    float s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256;
    c += uSunColor * (s512 * s64 * s16 * s8 * 1.5 + s8 * s4 * 0.12);
    fragColor = vec4(c, 1.0);
}
