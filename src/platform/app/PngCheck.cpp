/*
 * Reads an image file into Pixels and measures it in two ways: how much of it is one colour, and
 * how far an area's mean colour lies from its surroundings. Both measures ignore alpha.
 */
#include "platform/app/PngCheck.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace skid {

bool PngCheck::load(const std::string& path, Pixels& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds; n receives the file's own channel count and is
    // not used.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = "cannot read " + path + " as an image (" + stbi_failure_reason() + ")";
        return false;
    }
    out = Pixels(w, h);
    // Copied because the buffer belongs to stb_image and is freed next.
    std::copy(data, data + size_t(w) * size_t(h) * 4, out.rgba.begin());
    stbi_image_free(data);
    return true;
}

float PngCheck::flatShare(const Pixels& p) {
    // An image without pixels counts as entirely flat, which also avoids dividing by zero.
    if (p.width <= 0 || p.height <= 0) return 1;
    std::unordered_map<uint32_t, size_t> counts;
    size_t best = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        // One byte per channel: red 255, green 128, blue 0 becomes 0xFF8000.
        uint32_t key = uint32_t(p.rgba[i]) << 16 | uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2];
        best = std::max(best, ++counts[key]);
    }
    return float(best) / float(size_t(p.width) * size_t(p.height));
}

float PngCheck::contrast(const Pixels& p, Rect a, float margin) {
    // Rounds outward to whole pixels and clips to the image: x 10.4 with width 5 covers columns 10
    // to 15.
    int x0 = std::max(0, int(std::floor(a.x))), y0 = std::max(0, int(std::floor(a.y)));
    int x1 = std::min(p.width, int(std::ceil(a.x + a.w))), y1 = std::min(p.height, int(std::ceil(a.y + a.h)));
    int ox0 = std::max(0, int(std::floor(a.x - margin))), oy0 = std::max(0, int(std::floor(a.y - margin)));
    int ox1 = std::min(p.width, int(std::ceil(a.x + a.w + margin)));
    int oy1 = std::min(p.height, int(std::ceil(a.y + a.h + margin)));
    double in[3] = {0, 0, 0}, out[3] = {0, 0, 0};
    size_t nin = 0, nout = 0;
    for (int y = oy0; y < oy1; ++y)
        for (int x = ox0; x < ox1; ++x) {
            const uint8_t* px = p.at(x, y);
            bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            double* acc = inside ? in : out;
            for (int c = 0; c < 3; ++c) acc[c] += px[c] / 255.0;
            ++(inside ? nin : nout);
        }
    // An area off the image, or one with no band around it, has nothing to compare.
    if (nin == 0 || nout == 0) return 0;
    double d = 0;
    for (int c = 0; c < 3; ++c) {
        double diff = in[c] / double(nin) - out[c] / double(nout);
        d += diff * diff;
    }
    // White against black gives the largest value, the square root of 3, about 1.73.
    return float(std::sqrt(d));
}

}  // namespace skid
