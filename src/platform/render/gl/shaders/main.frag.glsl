// One source, compiled per kind of surface, shadow filter, texture or none and count of point
// lights (the renderer puts #version, VARIANT, SHADOW_TAPS, HAS_TEX and POINT_LIGHTS in
// front), so that a software rasteriser never runs the branches a surface skips.
#define PLAIN 0
#define PAINT 1
#define UNLIT 2
#define GLASS 3
#define EMISSIVE 4
#define HALO 5
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vReflect;
in vec4 vSurface;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;  // linear, like the ambient and the environment
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform int uFog;
uniform vec3 uFogColor;  // display space: the far fog is exactly the sky's horizon
uniform vec2 uFogRange;
uniform vec4 uPointPos[4];  // position, range
uniform vec3 uPointColor[4];
uniform float uShadowTexel;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

vec3 environment(vec3 r) {
    return r.y > 0.0 ? mix(uHorizon, uSky, sqrt(min(r.y * 2.0, 1.0))) : mix(uHorizon, uGround, min(-r.y * 5.0, 1.0));
}

float sunShadow(vec3 n) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 c = (uShadowMatrix * vec4(vWorld + n * 0.05, 1.0)).xyz * 0.5 + 0.5;
    vec2 edge = min(c.xy, 1.0 - c.xy);
    if (min(edge.x, edge.y) <= 0.0 || c.z >= 1.0) return 1.0;
#if SHADOW_TAPS > 1
    float o = uShadowTexel * 0.8;
    float lit = 0.25 * (texture(uShadowMap, vec3(c.xy + vec2(-o, -o), c.z)) + texture(uShadowMap, vec3(c.xy + vec2(o, -o), c.z)) +
                        texture(uShadowMap, vec3(c.xy + vec2(-o, o), c.z)) + texture(uShadowMap, vec3(c.xy + vec2(o, o), c.z)));
#else
    float lit = texture(uShadowMap, c);
#endif
    // Fade out towards the map's rim, so its edge never shows as a line.
    return mix(1.0, lit, clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0));
#endif
}

// Highlights of one light: a sharp one from the clear coat, a broad tinted one from metal
// flake; a plain surface has a faint wide one.
vec3 highlight(float ndh, vec3 albedo) {
#if VARIANT == PAINT
    return albedo * (vSurface.x * 0.9 * pow(ndh, 28.0)) + vec3(vSurface.y * 3.5 * pow(ndh, 320.0));
#elif VARIANT == GLASS
    return vec3(pow(ndh, 160.0) * 2.0);
#else
    return vec3(0.0);
#endif
}

vec3 toneMap(vec3 x) {
    // A filmic curve: dark parts stay, bright ones roll off instead of clipping.
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 base = vColor;
#if HAS_TEX
    vec4 t = texture(uTex, vUv);
    base *= vec4(t.rgb * t.rgb, t.a);
#endif
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    vec3 display;
    float alpha = base.a;
#if VARIANT == HALO
    // A halo: the light's colour, brightest where the surface faces the eye.
    float facing = abs(dot(normalize(vNormal), v));
    fragColor = vec4(sqrt(base.rgb) * facing * facing * vSurface.z * 0.35, 1.0);
    return;
#elif VARIANT == UNLIT
    display = sqrt(base.rgb);
#elif VARIANT == EMISSIVE
    display = sqrt(base.rgb) * 1.15 + vec3(0.04);
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uSunDir;
    float shadow = sunShadow(n);
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uSunColor * (max(dot(n, l), 0.0) * shadow);
#if VARIANT == PLAIN
    vec3 shine = vec3(0.0);  // plain surfaces are rough: no highlight worth its cost
#else
    vec3 shine = uSunColor * (shadow * step(0.0, dot(n, l))) * highlight(max(dot(n, normalize(l + v)), 0.0), base.rgb);
#endif
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        // One inverse square root gives both the distance and the direction.
        vec3 d = uPointPos[i].xyz - vWorld;
        float inv = inversesqrt(max(dot(d, d), 1e-8));
        float fall = clamp(1.0 - dot(d, d) * inv / uPointPos[i].w, 0.0, 1.0);
        vec3 pl = d * inv;
        vec3 c = uPointColor[i] * (fall * fall);
        float ndl = dot(n, pl);
        light += c * max(ndl, 0.0);
        shine += c * step(0.0, ndl) * highlight(max(dot(n, normalize(pl + v)), 0.0), base.rgb);
    }
#if VARIANT == GLASS || VARIANT == PAINT
    vec3 r = reflect(-v, n);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 env = environment(r);
#endif
#if VARIANT == GLASS
    // Glass: a little of its own colour, the surroundings mirrored in it tinted by
    // _ReflectColor, stronger at grazing angles.
    vec3 tint = vReflect.a > 0.0 ? vReflect.rgb * vReflect.rgb : vec3(0.36);
    float f = 0.2 + 0.8 * fresnel;
    vec3 rgb = base.rgb * light * 0.5 + env * tint * f + shine;
    alpha = clamp(base.a + f * 0.35 + dot(shine, vec3(0.3)), 0.0, 1.0);
#elif VARIANT == PAINT
    // Paint: colour under a lacquer that mirrors the surroundings at grazing angles; metal
    // flake tints its own reflection. A matte finish has neither.
    float metal = vSurface.x;
    float coatF = vSurface.y * (0.05 + 0.95 * fresnel);
    vec3 under = base.rgb * (1.0 - 0.6 * metal) * light + base.rgb * env * (metal * 0.7);
    vec3 rgb = mix(under, env, coatF) + shine;
#else
    vec3 rgb = base.rgb * light + shine;
#endif
    display = sqrt(toneMap(rgb));
#endif
    if (uFog == 1) {
        float f = clamp((uFogRange.y - dist) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        display = mix(uFogColor, display, f);
    }
    fragColor = vec4(display, alpha);
}
