// Reading "message.dat": the flag list of start-up and the language choice.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/message_file.h"
#include "database/data_files.h"

namespace {

// Takes the bytes as they are, without a closing null, so offsets in the tests are plain positions
// in the text.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Two sections after a line that belongs to none.
const std::string twoSections =
    "preamble\r\n"      // offset 0
    "#it\r\n"           // 10
    "ITA Italiano\r\n"  // 15
    "Aiuto\r\n"         // message 2
    "Avanti\r\n"        // message 3
    "#en extra\r\n"     // 44
    "ENG English\r\n"
    "Help\r\n"
    "Next\r\n";

// An offset points at the # of a header: 10 bytes of preamble, then 5 + 14 + 7 + 8 bytes of the
// first section put the second at 44. The code is the two characters after the #, so "#en extra"
// is "en". The label is the first four characters with the blank, and the rest is the tooltip.
TEST(MessageFile, ListsTheSectionsAsStartUpDoes) {
  const auto file = bytesOf(twoSections);
  const auto sections = tavo::listLanguages(file);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].offset, 10);
  EXPECT_EQ(sections[0].code, "it");
  EXPECT_EQ(sections[0].label, "ITA ");
  EXPECT_EQ(sections[0].tooltip, "Italiano");
  EXPECT_EQ(sections[1].offset, 44);
  EXPECT_EQ(sections[1].code, "en");
  EXPECT_EQ(sections[1].tooltip, "English");
}

// The label is cut after four characters of the code page, not of UTF-8: byte 0xE9 is the fourth
// character and stays in the label, although it takes two bytes once decoded.
TEST(MessageFile, LabelLinesOfEveryLength) {
  struct Case {
    const char* labelLine;
    const char* label;
    const char* tooltip;
  };
  const Case cases[] = {
      {"ITA Italiano", "ITA ", "Italiano"},
      {"ESP", "ESP", ""},  // three characters: no tooltip
      {"FRA ", "FRA ", ""},
      {"DEU\xE9x", "DEU\u00E9", "x"},  // characters are bytes of the code page
  };
  for (const auto& c : cases) {
    const auto sections = tavo::listLanguages(bytesOf(std::string("#xx\r\n") + c.labelLine + "\r\nm\r\n"));
    ASSERT_EQ(sections.size(), 1u) << c.labelLine;
    EXPECT_EQ(sections[0].label, c.label) << c.labelLine;
    EXPECT_EQ(sections[0].tooltip, c.tooltip) << c.labelLine;
  }
}

TEST(MessageFile, ListsElevenSectionsAtMost) {
  std::string text;
  // Only ten different codes occur, as l0 to l2 come twice, so reaching eleven entries also means
  // that a repeated code is listed again.
  for (int i = 0; i < 13; ++i) text += "#l" + std::to_string(i % 10) + "\r\nLBL name\r\nm\r\n";
  EXPECT_EQ(tavo::listLanguages(bytesOf(text)).size(), tavo::maxLanguages);
}

// A lone CR, a lone LF and CR LF each end one line. The offsets follow the real lengths: 2 + 4 +
// 13 = 19. The last section has neither a line end nor a message and is still listed.
TEST(MessageFile, AcceptsLoneLineEnds) {
  const auto sections = tavo::listLanguages(bytesOf("x\n#it\rITA Italiano\n#en\r\nENG English"));
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].offset, 2);
  EXPECT_EQ(sections[0].tooltip, "Italiano");
  EXPECT_EQ(sections[1].offset, 19);
  EXPECT_EQ(sections[1].tooltip, "English");
}

// Message numbers are line numbers within the section, with the header as 0 and the label line as
// 1. The line after the last message is stored too, so a text past the end of a section may be the
// next header and not an empty string.
TEST(MessageFile, ReadsASectionAndTheNextHeader) {
  const auto file = bytesOf(twoSections);
  const auto messages = tavo::readMessages(file, 10);
  EXPECT_EQ(messages.message(0), "#it");
  EXPECT_EQ(messages.message(1), "ITA Italiano");
  EXPECT_EQ(messages.message(2), "Aiuto");
  EXPECT_EQ(messages.message(3), "Avanti");
  EXPECT_EQ(messages.message(4), "#en extra");  // the element after the last message
  EXPECT_EQ(messages.message(5), "");
}

TEST(MessageFile, TheLastSectionEndsWithTheFile) {
  const auto file = bytesOf(twoSections);
  const auto messages = tavo::readMessages(file, 44);
  EXPECT_EQ(messages.message(0), "#en extra");
  EXPECT_EQ(messages.message(2), "Help");
  EXPECT_EQ(messages.message(3), "Next");
  EXPECT_EQ(messages.message(4), "");
}

TEST(MessageFile, DecodesWindows1252) {
  // The literal is split after \xFC because a hexadecimal escape takes in every hex digit that
  // follows, and the c of "ck" is one.
  const auto messages = tavo::readMessages(bytesOf("#de\r\nDEU Deutsch\r\nZur\xFC"
                                                   "ck \x80\r\n"),
                                           0);
  EXPECT_EQ(messages.message(2), "Zur\u00FCck \u20AC");
}

TEST(MessageFile, ALongSectionStopsAtElement200) {
  std::string text = "#xx\r\nXX name\r\n";
  // Counting starts at 2, after header and label line, so each text names its own element. The
  // lines after m200 must be dropped, not stored past the table.
  for (int n = 2; n <= 250; ++n) text += "m" + std::to_string(n) + "\r\n";
  const auto messages = tavo::readMessages(bytesOf(text), 0);
  EXPECT_EQ(messages.message(200), "m200");
  EXPECT_EQ(messages.message(201), "");
}

TEST(MessageFile, OutOfRangeGivesEmptyTexts) {
  const auto file = bytesOf(twoSections);
  // The middle offset is the file size, the first position past the last byte. A bad offset yields
  // a table of empty texts.
  for (const std::int32_t offset : {-1, static_cast<std::int32_t>(file.size()), 1000000}) {
    const auto messages = tavo::readMessages(file, offset);
    EXPECT_EQ(messages.message(0), "") << offset;
  }
  // The section is a good one here, so the empty texts come from the message number alone.
  const auto messages = tavo::readMessages(file, 10);
  EXPECT_EQ(messages.message(-1), "");
  EXPECT_EQ(messages.message(201), "");
}

// Each message in the range gets its own CR LF, the last one too, so even two empty texts give two
// line ends. A range that runs backwards gives an empty string.
TEST(MessageFile, JoinsMessageRanges) {
  tavo::MessageTable table;
  table.messages[24] = "Welcome";
  table.messages[25] = "Second";
  EXPECT_EQ(table.joinMessages(24, 25), "Welcome\r\nSecond\r\n");
  EXPECT_EQ(table.joinMessages(24, 24), "Welcome\r\n");
  EXPECT_EQ(table.joinMessages(5, 4), "");
  EXPECT_EQ(table.joinMessages(200, 201), "\r\n\r\n");  // past the table: empty texts
}

// A section with its header, label line and messages 2 to lastMessage.
std::string section(std::string_view code, int lastMessage) {
  std::string text = "#" + std::string(code) + "\r\nLBL Label\r\n";
  // Starts at 2 because the header and the label line are elements 0 and 1.
  for (int n = 2; n <= lastMessage; ++n) text += "message " + std::to_string(n) + "\r\n";
  return text;
}

TEST(CheckCatalogue, RefusesWhatCannotServeTheWindow) {
  const int last = tavo::lastWindowMessage;
  struct Case {
    const char* what;
    std::string file;
    bool ok;
  };
  // The check is about lines that exist, not about texts that are filled. An empty line in the
  // last place passes, but the next section's header in that place does not count, although
  // readMessages would return it as a text.
  const Case cases[] = {
      {"two whole sections", section("it", last) + section("en", last), true},
      {"longer sections", "preamble\r\n" + section("it", last + 20), true},
      {"a last line without its end", section("it", last).substr(0, section("it", last).size() - 2), true},
      {"empty", "", false},
      {"no header line", "garbled\r\n\x01\x02\r\n", false},
      {"a header alone", "#it", false},
      {"second section one message short", section("it", last) + section("en", last - 1), false},
      {"next header too early", section("it", last - 1) + section("en", last), false},
      {"an empty line is an empty message", section("it", last - 1) + "\r\n", true},
  };
  for (const auto& c : cases) {
    const auto checked = tavo::checkCatalogue(bytesOf(c.file));
    EXPECT_EQ(checked.ok(), c.ok) << c.what;
    // The reason is asked for only on a refusal, and it has to name the file.
    if (!checked.ok()) {
      EXPECT_NE(checked.reason().find("message.dat"), std::string::npos) << checked.reason();
    }
  }
  // The first section is whole, so the reason must name the second. The 40 has to stay below
  // lastWindowMessage, or this file would pass.
  EXPECT_NE(tavo::checkCatalogue(bytesOf(section("it", last) + section("en", 40))).reason().find("#en"),
            std::string::npos)
      << "names the short section";
}

// Runs the same check on the real catalogue, so a section left short by an edit fails here.
TEST(CheckCatalogue, TheShippedCatalogueServesTheWindow) {
  const auto bytes = tavo::loadDataFile(TAVO_SOURCE_DIR "/data", "message.dat");
  // Has to stop the test on failure, because the bytes are dereferenced next.
  ASSERT_TRUE(bytes.ok()) << bytes.reason();
  const auto checked = tavo::checkCatalogue(*bytes);
  EXPECT_TRUE(checked.ok()) << checked.reason();
}

}  // namespace
