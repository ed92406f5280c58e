/*
 * Draws a random model name that suits a device category. modelName takes one name from oneName,
 * sometimes joins further ones to it, then cuts the result to the limit and trims its end. All
 * randomness comes from the caller's Prng, so adding, dropping or reordering a draw changes this
 * name and whatever the caller draws afterwards.
 */
#include "tools/makedb/model_names.h"

#include "tools/makedb/categories.h"

#include <vector>

namespace tavo::gen {

namespace {

// The first digit is 1 to 9, so the number has no leading zero and keeps its width: a count of 3
// gives 100 to 999. A count below 1 still gives one digit.
std::string digits(Prng& rng, int count) {
  std::string text(1, static_cast<char>('1' + rng.below(9)));
  for (int i = 1; i < count; ++i) text += static_cast<char>('0' + rng.below(10));
  return text;
}

char letter(Prng& rng) {
  static const std::string letters = "ABCEFHKMNPRSTVWXZ";
  return letters[rng.below(static_cast<std::uint32_t>(letters.size()))];
}

std::string screenSize(Prng& rng) {
  static const std::vector<std::string> sizes = {"14", "20", "21", "25", "28", "29", "32", "37", "42", "50"};
  return rng.pick(sizes);
}

std::string word(Prng& rng, const std::vector<std::string>& words) { return rng.pick(words); }

// One name; each statement draws at most once, so the order of draws is fixed.
std::string oneName(Prng& rng, const std::string& p, std::uint8_t category) {
  // Drawn before the switch for every category, even those such as tvDvd that have a single form.
  const auto form = rng.below(4);
  std::string n;
  switch (category) {
    case tv:
      if (form == 0) {
        // C++ does not fix which operand of + is evaluated first, so two draws in one expression
        // could swap between compilers and give different names for the same seed.
        n = p + "-" + screenSize(rng);
        n += letter(rng);
        n += digits(rng, 3);
      } else if (form == 1) {
        n = p + " " + screenSize(rng);
        n += digits(rng, 2) + " ";
        n += word(rng, {"TXT", "HD", "STEREO", "NICAM", "PIP", "100HZ"});
      } else if (form == 2) {
        // With prefix KL, size 29, letter B, digits 47 and letter E this form gives "KL29B47/E".
        n = p + screenSize(rng);
        n += letter(rng);
        n += digits(rng, 2) + "/";
        n += letter(rng);
      } else {
        n = p + digits(rng, 4);
        n += "." + digits(rng, 2);
      }
      break;
    case vcr:
      if (form == 0)
        n = p + "V-" + digits(rng, 3);
      else if (form == 1)
        n = "VR " + digits(rng, 4);
      else if (form == 2)
        n = p + "-" + digits(rng, 3) + " HIFI";
      else {
        n = "VIDEO " + digits(rng, 3) + "/";
        n += letter(rng);
      }
      break;
    case sat:
      if (form == 0)
        n = p + "SR " + digits(rng, 4);
      else if (form == 1)
        n = "DSR-" + digits(rng, 3) + " CI";
      else if (form == 2) {
        n = "SAT " + digits(rng, 3);
        n += "." + digits(rng, 1);
      } else
        n = p + " DIGIBOX " + digits(rng, 2);
      break;
    case dvd:
      if (form == 0)
        n = "DVD-" + p + digits(rng, 3);
      else if (form == 1)
        n = p + "DV " + digits(rng, 3) + "/S";
      else
        n = "DVR " + digits(rng, 3) + "HD";
      break;
    case audio:
      if (form == 0)
        n = p + "-A" + digits(rng, 3);
      else if (form == 1)
        n = "RX-" + digits(rng, 4);
      else if (form == 2)
        n = "HIFI " + digits(rng, 3);
      else
        n = p + " MINI " + digits(rng, 2);
      break;
    case cable:
      // Forms 0 and 1 share one pattern and 2 and 3 the other, an even split of the four.
      n = form < 2 ? "CBX " + digits(rng, 3) : p + "-C" + digits(rng, 2);
      break;
    case tvVcr:
      // Two draws appear here, but the condition lets just one of them run.
      n = form < 2 ? p + "-" + screenSize(rng) + "V" : "COMBI " + screenSize(rng);
      n += digits(rng, 2);
      break;
    case tvDvd:
      n = p + "-" + screenSize(rng) + "D";
      n += digits(rng, 2);
      break;
    case dvbT:
      n = form < 2 ? "DVB-T " + digits(rng, 3) : p + "T " + digits(rng, 3) + " HD";
      break;
    case cd:
      n = form < 2 ? "CD-" + digits(rng, 3) : p + "CD " + digits(rng, 3);
      break;
    case amplifier:
      n = form < 2 ? p + "-AMP " + digits(rng, 3) : "A-" + digits(rng, 3) + " PRO";
      break;
    default:
      // A category with no case of its own gets the prefix and three digits, so the name is not
      // left empty.
      n = p + digits(rng, 3);
      break;
  }
  return n;
}

}  // namespace

std::string modelName(Prng& rng, const std::string& prefix, std::uint8_t category) {
  std::string name = oneName(rng, prefix, category);
  // Catalogues list look-alike models together: "KL-28A150 / KL-28A155 / ...",
  // cut at the end of the field.
  if (rng.chance(6)) {
    // One to three names are added to the first, each with the same prefix and category but its
    // own form.
    const int more = rng.range(1, 3);
    for (int i = 0; i < more; ++i) name += " / " + oneName(rng, prefix, category);
  }
  // The cut can fall inside a name: four names of 9 characters with their separators take 45, so
  // the last keeps 4. It can also fall inside a separator: after 38 characters of names it leaves
  // " /", which the loop below removes. Trimming first would miss that.
  if (name.size() > modelNameLimit) name.resize(modelNameLimit);
  while (!name.empty() && (name.back() == ' ' || name.back() == '/')) name.pop_back();
  return name;
}

}  // namespace tavo::gen
