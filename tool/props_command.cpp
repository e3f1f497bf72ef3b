/*
 * Registers the props subcommand, which prints the property sheet as an aligned table or as JSON.
 * Parsing fills a shared PropsOptions; the callback then builds a GeneratorSession from it and
 * hands that to printText or printJson. Both walk the properties in the sheet's order and read the
 * values from the session's host, so the session must live until printing is done.
 */
#include "tool/props_command.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/default_props.h"
#include "tool/generator_session.h"
#include "tool/property_values.h"

namespace {

struct PropsOptions {
  GeneratorOptions generator;
  bool json = false;
};

std::string displayName(SubstituteHost& host) {
  // One byte longer than the field and zeroed, so a name that fills the whole field still ends in
  // a terminator.
  char name[DISPLAY_NAME_FIELD_SIZE + 1] = {};
  host.effect().getName(name);
  return name;
}

void printText(GeneratorSession& session) {
  SubstituteHost& host = session.host();
  const HostSettings& settings = host.settings();
  std::cout << displayName(host) << " (" << session.modulePath() << "): " << settings.sampleRate
            << " Hz, " << settings.bufferLength << " elements per cycle, "
            << settings.sampleWidthBits << "-bit sample width\n\n";
  // Each column as wide as its widest entry, and two spaces between columns.
  std::vector<std::vector<std::string>> rows = {
      {"id", "property", "type", "value", "editable", "range or choices"}};
  // The cells are gathered before anything is aligned, because a column's width is known only
  // after its last entry.
  for (const DeclaredProperty& property : host.sheet().properties()) {
    rows.push_back({std::to_string(property.id), property.name, typeName(property.valueType),
                    valueText(host, property), property.enabled ? "yes" : "no",
                    offerText(property)});
  }
  // Sized by the heading row, so each row must have exactly as many cells as the headings.
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  for (const std::vector<std::string>& row : rows) {
    // The id right-aligned, the rest left-aligned; no spaces at the end of a line.
    std::string line = std::string(widths[0] - row[0].size(), ' ') + row[0];
    for (std::size_t column = 1; column < row.size(); ++column) {
      // The last column is padded like the others; the erase below cuts that padding, and also the
      // gap left by an empty last cell.
      line += "  " + row[column] + std::string(widths[column] - row[column].size(), ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    std::cout << line << "\n";
  }
}

void printJson(GeneratorSession& session) {
  SubstituteHost& host = session.host();
  nlohmann::json sheet = {{"module", session.modulePath()},
                          {"name", displayName(host)},
                          {"sampleRate", host.settings().sampleRate},
                          {"bufferLength", host.settings().bufferLength},
                          {"sampleWidth", host.settings().sampleWidthBits},
                          {"properties", nlohmann::json::array()}};
  for (const DeclaredProperty& property : host.sheet().properties()) {
    sheet["properties"].push_back(propertyJson(host, property));
  }
  // A module path is bytes: any that are not UTF-8 are written as U+FFFD rather than refused.
  std::cout << sheet.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

void addPropsCommand(CLI::App& tool) {
  // Shared because the options must outlive this function: the parser writes into them later, and
  // the callback's copy of the pointer keeps them alive until then.
  auto options = std::make_shared<PropsOptions>();
  CLI::App* command = tool.add_subcommand(
      "props", "Show the property sheet as the host's editor would after the options");
  addGeneratorOptions(*command, options->generator);
  command->add_flag("--json", options->json, "Print the sheet as JSON");
  // Runs once the subcommand has been parsed, so no session is made when another command is named.
  command->callback([options] {
    GeneratorSession session(options->generator);
    if (options->json) {
      printJson(session);
    } else {
      printText(session);
    }
  });
}
