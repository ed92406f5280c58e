// tavo-catalogue SOURCE_DIR OUTPUT: writes "message.dat" from the message sources.
#include "catalogue/message_sources.h"
#include "core/atomic_file.h"
#include "core/guarded_main.h"

#include <iostream>

namespace {

int run(int argc, char** argv) {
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
  // A failed write leaves the old file as it was.
  if (const auto written = tavo::writeFileAtomically(argv[2], built.bytes); !written) {
    std::cerr << "tavo-catalogue: " << written.reason() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  return tavo::guardedMain("tavo-catalogue", [&] { return run(argc, argv); });
}
