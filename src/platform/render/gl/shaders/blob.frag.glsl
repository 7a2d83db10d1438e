#version 330 core
in vec2 vAt;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float r = dot(vAt, vAt);
    if (r >= 1.0) discard;
    float k = 1.0 - smoothstep(0.3, 1.0, r);  // a dark core with a soft rim
    fragColor = vec4(uColor.rgb * k, uColor.a * k);
}
