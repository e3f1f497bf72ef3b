#include "tool/props_command.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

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
  std::printf("%3s  %-34s %-9s %-22s %-9s %s\n", "id", "property", "type", "value", "editable",
              "range or choices");
  for (const DeclaredProperty& property : host.sheet().properties()) {
    std::printf("%3d  %-34s %-9s %-22s %-9s %s\n", property.id, property.name.c_str(),
                typeName(property.valueType).c_str(), valueText(host, property).c_str(),
                property.enabled ? "yes" : "no", offerText(property).c_str());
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
  std::cout << sheet.dump(2) << "\n";
}

}  // namespace

void addPropsCommand(CLI::App& tool) {
  auto options = std::make_shared<PropsOptions>();
  CLI::App* command = tool.add_subcommand(
      "props", "Show the property sheet as the host's editor would after the options");
  addGeneratorOptions(*command, options->generator);
  command->add_flag("--json", options->json, "Print the sheet as JSON");
  command->callback([options] {
    GeneratorSession session(options->generator);
    if (options->json) {
      printJson(session);
    } else {
      printText(session);
    }
  });
}
