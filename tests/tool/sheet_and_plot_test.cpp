// quorvanel props, plot, --help and --version run as commands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/tool/tool_run.h"

namespace {

const nlohmann::json& propertyWithId(const nlohmann::json& sheet, int id) {
  for (const nlohmann::json& property : sheet["properties"]) {
    if (property["id"] == id) {
      return property;
    }
  }
  throw std::runtime_error("no property " + std::to_string(id));
}

TEST(Props, TheJsonSheetShowsValuesAndEditableStatesAfterTheOptions) {
  const Scratch scratch;
  const ToolRun run = scratch.run("props --json --source saw --frequency 1000 --format f32");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json sheet = nlohmann::json::parse(run.out);
  EXPECT_EQ(sheet["name"], "Quorvanel");
  EXPECT_EQ(sheet["sampleRate"], 48000);
  ASSERT_EQ(sheet["properties"].size(), 9u);
  EXPECT_EQ(sheet["properties"][0]["name"], "Modulation Frequency");

  const nlohmann::json& source = propertyWithId(sheet, 5);
  EXPECT_EQ(source["value"], 1);
  EXPECT_EQ(source["valueLabel"], "Saw Tooth");
  EXPECT_EQ(source["choices"].size(), 5u);
  EXPECT_EQ(source["choices"][0]["label"], "White Noise");
  EXPECT_EQ(source["choices"][0]["value"], 4);

  EXPECT_EQ(propertyWithId(sheet, 2)["value"], 1000.0);
  const nlohmann::json& pitch = propertyWithId(sheet, 3)["value"];
  EXPECT_EQ(pitch[0], 5.0);
  EXPECT_EQ(pitch[1], 11.0);
  EXPECT_NEAR(pitch[2].get<double>(), 21.30948536, 1e-8);
  EXPECT_EQ(propertyWithId(sheet, 4)["value"], 0.5);
  EXPECT_EQ(propertyWithId(sheet, 6)["editable"], false);
  EXPECT_EQ(propertyWithId(sheet, 6)["labels"]["on"], "ON");
  EXPECT_EQ(propertyWithId(sheet, 7)["editable"], false);
  EXPECT_EQ(propertyWithId(sheet, 2)["range"]["lower"], 0.0);
  EXPECT_EQ(propertyWithId(sheet, 0)["value"]["flags"], (nlohmann::json{"stream", "f32"}));
}

TEST(Props, TheTextSheetHasALinePerProperty) {
  const Scratch scratch;
  const ToolRun run = scratch.run("props --fm --mod-index 3");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* expected :
       {"Modulation Index", "3 ", "Enable FM (only for sine source)", "ON (1)", "Sine (0)",
        "White Noise (4), Square (3), Triangle (2), Saw Tooth (1), Sine (0)", "stream i16 (0x9)",
        "4, 9, -0"}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
}

TEST(Props, AModuleNamedByAFileNameInTheWorkingFolderIsLoadedFromThere) {
  const Scratch scratch;
  std::filesystem::copy_file(QUORVANEL_LIBRARY_PATH, scratch.file("copy.so"));
  const ToolRun run = scratch.run("props --json --module copy.so");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["module"], "copy.so");
}

unsigned bigEndianWord(const std::vector<unsigned char>& bytes, std::size_t at) {
  return (unsigned(bytes[at]) << 24) | (unsigned(bytes[at + 1]) << 16) |
         (unsigned(bytes[at + 2]) << 8) | unsigned(bytes[at + 3]);
}

TEST(Plot, APngOfTheRequestedSizeAndAnSvg) {
  const Scratch scratch;
  const ToolRun png = scratch.run("plot --source saw --width 640 --height 480 p.png");
  ASSERT_EQ(png.status, 0) << png.err;
  const std::vector<unsigned char> bytes = readBytes(scratch.file("p.png"));
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(bigEndianWord(bytes, 16), 640u);
  EXPECT_EQ(bigEndianWord(bytes, 20), 480u);

  const ToolRun svg = scratch.run("plot --source noise --format f32 p.svg");
  ASSERT_EQ(svg.status, 0) << svg.err;
  const std::vector<unsigned char> text = readBytes(scratch.file("p.svg"));
  const std::string document(text.begin(), text.end());
  EXPECT_NE(document.find("<svg"), std::string::npos);
  EXPECT_NE(document.find("width=\"1000pt\""), std::string::npos);
  EXPECT_EQ(scratch.listing(), (std::vector<std::string>{"p.png", "p.svg"}));
}

TEST(Commands, HelpForTheToolAndEachCommandAndTheVersion) {
  const Scratch scratch;
  for (const char* arguments : {"--help", "render --help", "props --help", "plot --help"}) {
    SCOPED_TRACE(arguments);
    const ToolRun run = scratch.run(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: quorvanel"), std::string::npos) << run.out;
  }
  EXPECT_NE(scratch.run("render --help").out.find("--frequency"), std::string::npos);
  EXPECT_NE(scratch.run("plot --help").out.find("--width"), std::string::npos);
  EXPECT_NE(scratch.run("props --help").out.find("--json"), std::string::npos);
  const ToolRun version = scratch.run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("quorvanel ", 0), 0u);
}

}  // namespace
