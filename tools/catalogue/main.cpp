// tavo-catalogue SOURCE_DIR OUTPUT: writes "message.dat" from the message sources.
#include "catalogue/message_sources.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tavo-catalogue SOURCE_DIR OUTPUT\n"
                 "Writes the message catalogue OUTPUT from SOURCE_DIR/languages.txt and the\n"
                 "language files it lists.\n";
    return 2;
  }
  const auto built = tavo::buildCatalogueFromSources(argv[1]);
  if (!built.errors.empty()) {
    for (const auto& error : built.errors) std::cerr << "tavo-catalogue: " << error << '\n';
    return 1;
  }
  // Written beside the target and renamed over it, so a failed write leaves the old file.
  const std::filesystem::path target = argv[2];
  const std::filesystem::path temporary = target.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(built.bytes.data()),
              static_cast<std::streamsize>(built.bytes.size()));
    if (!out.flush()) {
      std::cerr << "tavo-catalogue: cannot write " << temporary.string() << '\n';
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::cerr << "tavo-catalogue: cannot write " << target.string() << ": " << ec.message() << '\n';
    std::filesystem::remove(temporary, ec);
    return 1;
  }
  return 0;
}
