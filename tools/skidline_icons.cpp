// Writes the game's icon as PNG files into a hicolor theme folder:
//   skidline_icons DIR NAME SIZE...   makes DIR/SIZExSIZE/apps/NAME.png for each size
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/AppIcon.h"

// Sizes are handled in argument order, so a bad size (exit 2) or failed write (exit 1) ends the
// run but keeps icons already written.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: skidline_icons DIR NAME SIZE...\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        // atoi gives 0 for text with no leading number, so the range check rejects that too.
        int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "skidline_icons: a size from 16 to 1024, not \"%s\"\n", argv[i]);
            return 2;
        }
        std::string s = std::to_string(size);
        std::filesystem::path dir = std::filesystem::path(argv[1]) / (s + "x" + s) / "apps";
        std::error_code ec;
        // With the error_code overload a failure doesn't throw; it surfaces when the PNG can't be
        // written.
        std::filesystem::create_directories(dir, ec);
        std::string file = (dir / (std::string(argv[2]) + ".png")).string();
        skid::Pixels icon = skid::appIcon(size);
        // Rows are tightly packed RGBA: 48 pixels wide means a 192-byte stride.
        if (!stbi_write_png(file.c_str(), icon.width, icon.height, 4, icon.rgba.data(), icon.width * 4)) {
            std::fprintf(stderr, "skidline_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
