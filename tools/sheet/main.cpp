// runesiege_contact_sheet: draws every baked sprite into one PNG and lists every baked clip.
// Usage: runesiege_contact_sheet <baked folder> [<sheet.png> [--only <name prefix>]]
//        without a PNG path only the clip listing is printed.

#include "tools/sheet/ContactSheet.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  const bool filtered = argc == 5 && std::string(argv[3]) == "--only";
  if (argc < 2 || argc == 4 || argc > 5 || (argc == 5 && !filtered)) {
    std::fprintf(stderr, "usage: %s <baked folder> [<sheet.png> [--only <name prefix>]]\n", argv[0]);
    return 2;
  }
  try {
    if (argc >= 3) {
      const int sprites = runesiege::tools::DrawContactSheet(argv[1], argv[2], filtered ? argv[4] : "");
      std::printf("contact sheet: %d sprites -> %s\n", sprites, argv[2]);
    }
    return runesiege::tools::ListClips(argv[1], std::cout) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contact sheet: error: %s\n", e.what());
    return 1;
  }
}
