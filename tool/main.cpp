// quorvanel COMMAND [options] ARGS: render, props and plot the module's output through the
// substitute host.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tool/plot_command.h"
#include "tool/props_command.h"
#include "tool/render_command.h"
#include "tool/tool_error.h"

namespace {

constexpr int FAILURE = 1;
constexpr int USAGE = 2;

int report(const std::string& message, int status) {
  std::cerr << "quorvanel: " << message << "\n";
  return status;
}

// The command a parse error belongs to, for the hint to its --help.
std::string commandOf(const CLI::App& tool) {
  const std::vector<CLI::App*> commands = tool.get_subcommands();
  return commands.empty() ? std::string() : commands.front()->get_name();
}

bool isCommand(CLI::App& tool, const std::string& name) {
  for (const CLI::App* command : tool.get_subcommands([](CLI::App*) { return true; })) {
    if (command->get_name() == name) {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App tool(
      "Render, inspect and plot the Quorvanel signal generator through a substitute "
      "host",
      "quorvanel");
  tool.set_version_flag("--version", "quorvanel " QUORVANEL_VERSION);
  tool.require_subcommand(1);
  tool.fallthrough(false);
  addRenderCommand(tool);
  addPropsCommand(tool);
  addPlotCommand(tool);
  try {
    const std::string first = argc > 1 ? argv[1] : "";
    if (!first.empty() && first[0] != '-' && !isCommand(tool, first)) {
      throw UsageError(first + ": unknown command; the commands are render, props and plot");
    }
    tool.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return tool.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return tool.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return tool.exit(version);
  } catch (const CLI::ParseError& error) {
    const std::string command = commandOf(tool);
    return report((command.empty() ? std::string() : command + ": ") + error.what() +
                      " (see quorvanel " + (command.empty() ? "" : command + " ") + "--help)",
                  USAGE);
  } catch (const UsageError& error) {
    return report(error.what(), USAGE);
  } catch (const ToolError& error) {
    return report(error.what(), FAILURE);
  } catch (const std::exception& error) {
    return report(error.what(), FAILURE);
  }
  return 0;
}
