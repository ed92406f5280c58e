/*
 * Makes the brand list and encodes it as zelr3.dat. makeBrands copies the hand-picked table, turns
 * its links from names into numbers and fills up with syllable names; brandFile then writes one
 * record per brand in the same order. A brand's number is its position plus 1, so reordering the
 * vector between the two calls would make the links point to other brands. Weight and prefix stay
 * in memory and are not written.
 */
#include "tools/makedb/brands.h"

#include "database/packed_text.h"
#include "tools/makedb/prng.h"

#include <algorithm>

namespace tavo::gen {

namespace {

struct Chosen {
  const char* name;
  const char* prefix;
  int weight;
  const char* linkedTo;  // name of the brand it is linked to, or nullptr
};

// Invented names. Near-twins (MIRADYNE/MIRADINE, VOLTREX/VOLTRAX/VOLTREC) give the
// fuzzy search something to offer; ALDORA is there twice.
const Chosen chosen[] = {
    {"KELSTRON", "KL", 60, nullptr},
    {"MIRADYNE", "MD", 12, nullptr},
    {"CORVANTE", "CV", 12, "NOVIQ"},
    {"VOLTREX", "VX", 10, nullptr},
    {"DELVAROX", "DX", 8, nullptr},
    {"ALDORA", "AL", 8, nullptr},
    {"NOVIQ", "NQ", 5, "CORVANTE"},
    {"MIRADINE", "MN", 4, nullptr},
    {"VOLTRAX", "VT", 4, nullptr},
    {"AUREVIA", "AV", 6, nullptr},
    {"BELLANOR", "BN", 6, nullptr},
    {"ESTRELLO", "ES", 5, nullptr},
    {"FALKENRAD", "FK", 6, nullptr},
    {"GRAVANTO", "GT", 6, nullptr},
    {"HALDEMAR", "HD", 5, nullptr},
    {"IRIDANE", "IR", 4, nullptr},
    {"JOVANTEC", "JV", 6, nullptr},
    {"LUMIVANE", "LV", 6, nullptr},
    {"NORDAVIA", "ND", 6, nullptr},
    {"OKTAVION", "OK", 5, nullptr},
    {"PELLANTRA", "PL", 5, nullptr},
    {"QUELLAR", "QL", 4, nullptr},
    {"RAVENTA", "RV", 6, nullptr},
    {"SOLMERIC", "SM", 6, nullptr},
    {"TANDORIS", "TD", 6, nullptr},
    {"ULTRAVENN", "UV", 4, nullptr},
    {"WENDAMAR", "WD", 4, nullptr},
    {"XANTELO", "XT", 4, nullptr},
    {"YORVEDA", "YV", 4, nullptr},
    {"ZEPHANTO", "ZP", 5, nullptr},
    {"TELE-MIRA", "TM", 5, nullptr},
    {"OPTI.VARNO", "OV", 3, nullptr},
    {"KELSTRON HOME ELECTRONIC", "KH", 6, "KELSTRON"},
    {"BRENNIK", "BK", 4, nullptr},
    {"DORAVISTA", "DV", 4, nullptr},
    {"TRIMAVEN 21", "TR", 3, nullptr},
    {"ALDORA", "AD", 4, nullptr},
    {"A/V NORDAVIA", "AN", 3, "NORDAVIA"},
    {"MIRADYNE DIGITAL", "MG", 3, "MIRADYNE"},
    {"VOLTREC", "VC", 3, nullptr},
    {"SANDOVAR", "SV", 3, nullptr},
    {"QUORVEL", "QV", 3, nullptr},
};

// syllableName draws from this table and the next with the literal counts 40 and 13, so a changed
// table needs its count changed there too.
const char* const syllables[] = {"BAR", "VEN", "TOL", "KAR", "MIS", "DOR", "LEX", "NAV", "QUI", "ZOR",
                                 "FEL", "GAN", "HOL", "JUN", "PRU", "ROV", "SIL", "TEM", "URA", "WIL",
                                 "YAS", "BEK", "CIR", "DAL", "ESO", "FIR", "GUL", "HAV", "IST", "KOV",
                                 "LOR", "MEN", "NIX", "OPA", "PEV", "RUN", "SKA", "TAV", "VOL", "ZEM"};
const char* const endings[] = {"",        "",         "",     "",      "",     " ELECTRONICS", " AUDIO",
                               " VISION", " DIGITAL", " TEC", " HIFI", " SAT", " VIDEO"};

std::string syllableName(Prng& rng) {
  std::string name;
  const int parts = rng.chance(70) ? 2 : 3;
  for (int i = 0; i < parts; ++i) name += syllables[rng.below(40)];
  name += endings[rng.below(13)];
  if (rng.chance(3)) name += " " + std::to_string(rng.range(2, 99) * 10);
  // The longest case is three syllables, ELECTRONICS and a three-digit number: 9 + 12 + 4 = 25
  // characters, one more than a name may have.
  if (name.size() > 24) name.resize(24);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// First letter and the next consonant: BARVEN gives BR.
std::string prefixOf(const std::string& name) {
  // front() needs a non-empty name. Vowels are passed over, so QUIBAR gives QB; a name without a
  // further consonant keeps a one-letter prefix.
  std::string prefix(1, name.front());
  for (std::size_t i = 1; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= 'A' && c <= 'Z' && std::string_view("AEIOU").find(c) == std::string_view::npos) {
      prefix += c;
      break;
    }
  }
  return prefix;
}

}  // namespace

Bytes packName(std::string_view text, std::size_t fieldBytes) {
  // A character takes 6 bits, so 18 bytes hold 18 * 8 / 6 = 24 characters.
  std::string clean(text.substr(0, fieldBytes * 8 / 6));
  // Lower-case letters lie above '^' and become blanks. A byte above 127 does too, whether char is
  // signed (below ' ') or not (above '^').
  for (char& c : clean)
    if (c < ' ' || c > '^') c = ' ';
  return tavo::packText6(clean, fieldBytes);
}

std::vector<Brand> makeBrands(std::uint64_t seed, int count) {
  Prng rng(seed, "brands");
  std::vector<Brand> brands;
  const auto total = static_cast<std::size_t>(count);
  for (const auto& c : chosen) {
    if (brands.size() == total) break;
    brands.push_back({c.name, c.prefix, c.weight, 0});
  }
  // A second pass, since a link can point forward: CORVANTE at index 2 gets 7 for NOVIQ at index
  // 6, and NOVIQ gets 3 back. If a small count cuts the target off, linked stays 0.
  for (std::size_t i = 0; i < brands.size(); ++i) {
    const char* target = chosen[i].linkedTo;
    if (target == nullptr) continue;
    for (std::size_t j = 0; j < brands.size(); ++j)
      if (brands[j].name == target) brands[i].linked = static_cast<std::uint16_t>(j + 1);
  }
  while (brands.size() < total) {
    Brand b;
    b.name = syllableName(rng);
    b.prefix = prefixOf(b.name);
    // The number may belong to a brand not made yet, or to this one; it exists in the end because
    // the loop runs until there are count brands.
    if (rng.chance(1)) b.linked = static_cast<std::uint16_t>(rng.range(1, count));
    brands.push_back(b);
  }
  return brands;
}

Bytes brandFile(const std::vector<Brand>& brands) {
  Bytes out;
  out.reserve(brands.size() * brandRecord::size);
  for (const auto& b : brands) {
    BrandRecord record;
    const auto name = packName(b.name, brandRecord::name.size);
    std::copy(name.begin(), name.end(), record.name.begin());
    record.linkedBrand = b.linked;
    const auto bytes = encode(record);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

}  // namespace tavo::gen
