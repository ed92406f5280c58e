// The message sources, the writer, and the committed "message.dat".
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/cp1252.h"
#include "catalogue/message_file.h"
#include "catalogue/message_sources.h"
#include "database/data_files.h"

namespace {

// TAVO_SOURCE_DIR has to expand to a string literal, because the path is made by joining two
// adjacent literals at compile time. The tests therefore read the data of the source tree, not a
// copy beside the test binary.
const std::filesystem::path dataDir = TAVO_SOURCE_DIR "/data";
// Built from dataDir, so it has to stay below it: constants of one source file are initialised in
// the order they are defined.
const std::filesystem::path sourceDir = dataDir / "messages";

// A complete source with every message set to "m<number>".
std::string completeSource(const std::string& head = "code xx\nlabel XX\nname Xx\n") {
  std::string text = head;
  for (int n = tavo::firstMessage; n <= tavo::lastMessage; ++n) {
    text += std::to_string(n) + " m" + std::to_string(n) + "\n";
  }
  return text;
}

// A substring is enough, so a test pins only the telling part of a message and other errors may
// stand beside it. An empty list gives false, which makes a missing error fail the test.
bool anyErrorContains(const std::vector<std::string>& errors, const std::string& part) {
  for (const auto& e : errors) {
    if (e.find(part) != std::string::npos) return true;
  }
  return false;
}

// Rebuilds the catalogue in memory and compares it byte for byte with the committed file, so an
// edit to a source without a rebuild fails here.
TEST(CommittedCatalogue, IsWhatItsSourcesGive) {
  const auto built = tavo::buildCatalogueFromSources(sourceDir);
  // Comparing with an empty list, rather than asking for empty(), makes a failure print the errors
  // themselves.
  ASSERT_EQ(built.errors, std::vector<std::string>{});
  const auto committed = tavo::readWholeFile(tavo::findDataFile(dataDir, "message.dat"));
  ASSERT_TRUE(committed.has_value()) << "data/message.dat is missing";
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of both files on a
  // mismatch.
  EXPECT_TRUE(*committed == built.bytes)
      << "data/message.dat is out of date: build the target message-catalogue and commit it";
}

TEST(CommittedCatalogue, HoldsFiveLanguagesInOrderWithEveryMessage) {
  const auto file = tavo::readWholeFile(tavo::findDataFile(dataDir, "message.dat"));
  ASSERT_TRUE(file.has_value());
  const auto sections = tavo::listLanguages(*file);
  // Has to stop the test on failure: the loop below indexes codes, which has five entries, by the
  // section number.
  ASSERT_EQ(sections.size(), 5u);
  const char* const codes[] = {"it", "en", "de", "fr", "es"};
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const auto& section = sections[i];
    EXPECT_EQ(section.code, codes[i]);
    // The label fills a fixed column of four characters in the file, so a shorter one is read back
    // with its padding, as "XX" becomes "XX  " in the writer's test.
    EXPECT_EQ(section.label.size(), 4u) << section.code;
    EXPECT_FALSE(section.tooltip.empty()) << section.code;
    EXPECT_TRUE(tavo::findDataFile(dataDir, section.code + ".gif").has_filename()) << section.code << ".gif";
    const auto table = tavo::readMessages(*file, section.offset);
    for (int n = tavo::firstMessage; n <= tavo::lastMessage; ++n) {
      const auto& text = table.message(n);
      EXPECT_FALSE(text.empty()) << section.code << " message " << n;
      EXPECT_NE(text.front(), '#') << section.code << " message " << n;
    }
    // The next section's header, or nothing after the last section.
    const bool last = i + 1 == sections.size();
    // Reading one message past the end shows that a section holds no surplus line. After the last
    // message of "it" the next line must be "#en"; after "es" there is none, and the result is
    // empty.
    EXPECT_EQ(table.message(tavo::lastMessage + 1), last ? "" : "#" + sections[i + 1].code);
  }
}

// Checks both directions, since a lone "\n" and a lone "\r" are each an error. Two line ends in a
// row, "\r\n\r\n", are found from the first "\r": the byte two places on is another "\r".
TEST(CommittedCatalogue, EveryLineEndsInCrLfAndNoneIsEmpty) {
  const auto file = tavo::readWholeFile(tavo::findDataFile(dataDir, "message.dat"));
  ASSERT_TRUE(file.has_value());
  ASSERT_GE(file->size(), 2u);
  EXPECT_EQ(file->back(), '\n');
  for (std::size_t i = 0; i < file->size(); ++i) {
    if ((*file)[i] == '\n') {
      EXPECT_TRUE(i > 0 && (*file)[i - 1] == '\r') << "byte " << i;
    }
    if ((*file)[i] == '\r') {
      // Stops the test on failure because the next check relies on it: with i + 1 inside the file,
      // i + 2 is at most the size, so comparing it with the size is enough before indexing.
      ASSERT_TRUE(i + 1 < file->size() && (*file)[i + 1] == '\n') << "byte " << i;
      EXPECT_TRUE(i + 2 == file->size() || (*file)[i + 2] != '\r') << "empty line after byte " << i;
    }
  }
}

TEST(MessageSources, EveryLanguageHasEveryMessageInWindows1252) {
  for (const char* code : {"it", "en", "de", "fr", "es"}) {
    const auto bytes = tavo::readWholeFile(tavo::findDataFile(sourceDir, std::string(code) + ".txt"));
    ASSERT_TRUE(bytes.has_value()) << code;
    const auto parsed = tavo::parseLanguageSource(std::string(bytes->begin(), bytes->end()));
    EXPECT_EQ(parsed.errors, std::vector<std::string>{}) << code;
    EXPECT_EQ(parsed.language.code, code);
    // The braces refuse a narrowing conversion, so this compiles only while both limits are
    // compile-time constants. The count is inclusive: from 2 to 4 would be 4 - 2 + 1 = 3 messages.
    EXPECT_EQ(parsed.language.messages.size(), std::size_t{tavo::lastMessage - tavo::firstMessage + 1})
        << code;
    // Sources are parsed as UTF-8 and may hold characters the catalogue cannot, so each text is
    // encoded on its own here. A failure then names the language and the message.
    for (const auto& [number, text] : parsed.language.messages) {
      EXPECT_TRUE(tavo::encodeCp1252(text).has_value()) << code << " message " << number << ": " << text;
    }
  }
}

// The first source mixes a byte order mark, a comment, an empty line, both kinds of line end and
// blanks around the name, none of which may reach the values.
TEST(MessageSources, ParsesKeysQuotesAndComments) {
  const auto parsed = tavo::parseLanguageSource(
      "\xEF\xBB\xBF# comment\r\n"
      "code it\r\n"
      "label ITA\r\n"
      "name  Italiano  \r\n"
      "\r\n" +
      completeSource(""));
  ASSERT_EQ(parsed.errors, std::vector<std::string>{});
  EXPECT_EQ(parsed.language.code, "it");
  EXPECT_EQ(parsed.language.label, "ITA");
  EXPECT_EQ(parsed.language.name, "Italiano");
  EXPECT_EQ(parsed.language.messages.at(2), "m2");

  // Quotes keep the blank at the end of "Date: ", which trimming would take away. This source also
  // has no label and separates numbers from texts with a tab, both without an error.
  const auto quoted = tavo::parseLanguageSource(std::string("code xx\nname X\n22 \"Date: \"\n") + [] {
    std::string rest;
    for (int n = tavo::firstMessage; n <= tavo::lastMessage; ++n) {
      // Number 22 is left out because the quoted line already gives it, and a second one would be
      // reported as a duplicate.
      if (n != 22) rest += std::to_string(n) + "\tx\n";
    }
    return rest;
  }());
  ASSERT_EQ(quoted.errors, std::vector<std::string>{});
  EXPECT_EQ(quoted.language.messages.at(22), "Date: ");
  EXPECT_EQ(quoted.language.messages.at(23), "x");
}

TEST(MessageSources, ReportsFaultyFiles) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Derived from lastMessage so that the case still lies just past the range when messages are
  // added.
  const std::string beyond = std::to_string(tavo::lastMessage + 1);
  // Most cases damage one thing in a complete source. The ten-digit number is refused although its
  // value, 2, is in range. Cutting at 60 characters keeps the 15 of the head, messages 2 to 9 at 5
  // each, and "10 m1", so everything from 11 on is missing.
  const Case cases[] = {
      {completeSource() + "17 again\n", "message 17 given twice"},
      {completeSource() + beyond + " beyond\n", "message number " + beyond + " out of range"},
      {completeSource() + "1 label\n", "message number 1 out of range"},
      {completeSource() + "0000000002 long\n", "out of range"},
      {completeSource() + "colour red\n", "unknown line \"colour\""},
      {completeSource("code xx\nname X\n").substr(0, 60), "is missing"},
      {completeSource("code XX\nname X\n"), "two lower-case letters"},
      {completeSource("code xxx\nname X\n"), "two lower-case letters"},
      {completeSource("code xx\n"), "name is missing"},
  };
  for (const auto& c : cases) {
    const auto parsed = tavo::parseLanguageSource(c.text);
    EXPECT_TRUE(anyErrorContains(parsed.errors, c.error)) << c.error;
  }
}

// Gives a language the writer accepts unchanged, so a test that spoils one field knows where the
// error comes from.
tavo::LanguageSource sampleLanguage() {
  tavo::LanguageSource language{"xx", "XX", "Xx", {}};
  for (int n = tavo::firstMessage; n <= tavo::lastMessage; ++n)
    language.messages[n] = "m" + std::to_string(n);
  return language;
}

TEST(CatalogueWriter, WritesHeaderLabelAndMessagesInCp1252) {
  auto language = sampleLanguage();
  language.name = "Fran\u00E7ais";
  language.messages[5] = "";
  const std::vector<tavo::LanguageSource> languages{language};
  const auto built = tavo::writeCatalogue(languages);
  ASSERT_EQ(built.errors, std::vector<std::string>{});
  const std::string text(built.bytes.begin(), built.bytes.end());
  // The expected text is split after \xE7 because a hex escape takes every hex digit that follows,
  // and the "a" of "ais" is one. The label is padded from "XX" to four characters, with the name
  // directly behind it.
  EXPECT_TRUE(
      text.starts_with("#xx\r\nXX  Fran\xE7"
                       "ais\r\nm2\r\nm3\r\nm4\r\n \r\nm6\r\n"))
      << text.substr(0, 40);
  const std::string last = std::to_string(tavo::lastMessage);
  EXPECT_TRUE(text.ends_with("m" + std::to_string(tavo::lastMessage - 1) + "\r\nm" + last + "\r\n"));
  const auto table = tavo::readMessages(built.bytes, 0);
  EXPECT_EQ(table.message(1), "XX  Fran\u00E7ais");
  EXPECT_EQ(table.message(5), " ");  // nothing is written as one blank
  EXPECT_EQ(table.message(tavo::lastMessage), "m" + last);
}

TEST(CatalogueWriter, RefusesTextsTheFileCannotCarry) {
  struct Case {
    int message;
    const char* text;
    const char* error;
  };
  // The minus sign U+2212 is valid Unicode but has no Windows-1252 byte. A leading # would look
  // like the header of a new section, and a control character could break the line structure.
  const Case cases[] = {
      {17, "1 \u2212 2", "message 17: a character Windows-1252 cannot hold"},
      {18, "#hash", "message 18 begins with #"},
      {19, "tab\there", "message 19: a control character"},
  };
  for (const auto& c : cases) {
    auto language = sampleLanguage();
    language.messages[c.message] = c.text;
    const std::vector<tavo::LanguageSource> languages{language};
    EXPECT_TRUE(anyErrorContains(tavo::writeCatalogue(languages).errors, c.error)) << c.error;
  }
  auto longLabel = sampleLanguage();
  longLabel.label = "ABCDE";
  auto missing = sampleLanguage();
  missing.messages.erase(40);
  // Both faulty languages go into one call, so the checks below also show that the writer goes on
  // after the first fault.
  const std::vector<tavo::LanguageSource> faulty{longLabel, missing};
  const auto errors = tavo::writeCatalogue(faulty).errors;
  EXPECT_TRUE(anyErrorContains(errors, "more than 4 characters"));
  EXPECT_TRUE(anyErrorContains(errors, "message 40 is missing"));
}

TEST(CatalogueWriter, ReportsMissingSourceFiles) {
  const auto tmp = std::filesystem::path(::testing::TempDir()) / "tavo-catalogue-sources-test";
  // Clears what an aborted run may have left; an old languages.txt would spoil the first check,
  // which needs an empty folder.
  std::filesystem::remove_all(tmp);
  std::filesystem::create_directories(tmp);
  EXPECT_TRUE(anyErrorContains(tavo::buildCatalogueFromSources(tmp).errors, "languages.txt"));
  {
    // Each stream is a temporary, closed at the end of its statement, so the text is on disk
    // before the sources are read.
    std::ofstream(tmp / "languages.txt") << "# order\nxx\nyy\n";
    std::ofstream(tmp / "xx.txt") << completeSource();
  }
  // yy is listed but has no file, while xx is complete, so the error has to name yy.txt.
  const auto errors = tavo::buildCatalogueFromSources(tmp).errors;
  EXPECT_TRUE(anyErrorContains(errors, "yy.txt"));
  std::filesystem::remove_all(tmp);
}

}  // namespace
