// Writes the picture files the example programs read: two village scenes as
// PCX files and a colour scale as a cel file, into the folder given.
#include <cstdio>
#include <exception>
#include <string>

#include "byte_file.h"
#include "cel_writer.h"
#include "pcx_writer.h"
#include "scenes.h"

int main(int argc, char** argv) {
    using namespace vga400::pictures;
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpictures <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    try {
        vga400::write_byte_file(folder + "/maul01.pcx", pcx_file_bytes(day_scene()));
        vga400::write_byte_file(folder + "/maul02.pcx", pcx_file_bytes(dusk_scene()));
        vga400::write_byte_file(folder + "/scale.cel", cel_file_bytes(scale_picture()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mkpictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
