// quorvanel COMMAND [options] ARGS: render, props and plot the module's output through the
// substitute host.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "tool/interruption.h"
#include "tool/message.h"
#include "tool/plot_command.h"
#include "tool/props_command.h"
#include "tool/render_command.h"
#include "tool/suggestion.h"
#include "tool/tool_error.h"

namespace {

constexpr int FAILURE = 1;
constexpr int USAGE = 2;
constexpr const char* VERSION_FLAG = "-V,--version";
constexpr const char* VERSION = "quorvanel " QUORVANEL_VERSION;

int report(const std::string& message, int status) {
  clearProgressLine();
  std::cerr << "quorvanel: " << printable(message) << "\n";
  return status;
}

// The command a parse error belongs to, for the hint to its --help.
std::string commandOf(const CLI::App& tool) {
  const std::vector<CLI::App*> commands = tool.get_subcommands();
  return commands.empty() ? std::string() : commands.front()->get_name();
}

std::vector<std::string> commandNames(CLI::App& tool) {
  std::vector<std::string> names;
  for (const CLI::App* command : tool.get_subcommands([](CLI::App*) { return true; })) {
    names.push_back(command->get_name());
  }
  return names;
}

bool isCommand(CLI::App& tool, const std::string& name) {
  const std::vector<std::string> names = commandNames(tool);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// For arguments the command does not take: the first unknown option, with the nearest option
// that the command has, or the surplus argument.
std::string unexpected(CLI::App& tool, const std::string& fallback) {
  const std::vector<CLI::App*> commands = tool.get_subcommands();
  CLI::App& command = commands.empty() ? tool : *commands.front();
  const std::vector<std::string> left = command.remaining(false);
  std::vector<std::string> options{"--help"};
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) {
      options.push_back("--" + name);
    }
  }
  for (const std::string& argument : left) {
    if (argument.size() > 1 && argument[0] == '-') {
      const std::string name = argument.substr(0, argument.find('='));
      return name + ": unknown option" + didYouMean(name, options);
    }
  }
  return left.empty() ? fallback : left.front() + ": one argument too many";
}

// The first argument that the command left over because it looks like an option, if any.
std::string leftOption(CLI::App& tool) {
  const std::vector<CLI::App*> commands = tool.get_subcommands();
  for (const std::string& argument :
       (commands.empty() ? tool : *commands.front()).remaining(false)) {
    if (argument.size() > 1 && argument[0] == '-') {
      return argument;
    }
  }
  return {};
}

// Parses and runs the command; every failure becomes one line and its exit status.
int run(CLI::App& tool, int argc, char** argv) {
  try {
    const std::string first = argc > 1 ? argv[1] : "";
    if (!first.empty() && first[0] != '-' && !isCommand(tool, first)) {
      throw UsageError(first + ": unknown command" + didYouMean(first, commandNames(tool)) +
                       " (the commands are render, props and plot)");
    }
    tool.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return tool.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return tool.exit(help);
  } catch (const CLI::CallForVersion& version) {
    // Without the flush of std::endl, so that a write error is seen with its cause below.
    std::cout << version.what() << "\n";
    return 0;
  } catch (const CLI::ExtrasError& error) {
    const std::string command = commandOf(tool);
    return report((command.empty() ? std::string() : command + ": ") +
                      unexpected(tool, error.what()) + " (see quorvanel " +
                      (command.empty() ? "" : command + " ") + "--help)",
                  USAGE);
  } catch (const CLI::RequiredError& error) {
    // "render -x.wav": a file name taken for an option, which leaves the file name missing.
    const std::string command = commandOf(tool);
    const std::string option = leftOption(tool);
    const std::string prefix = command.empty() ? std::string() : command + ": ";
    if (option.empty()) {
      return report(prefix + error.what() + " (see quorvanel " +
                        (command.empty() ? "" : command + " ") + "--help)",
                    USAGE);
    }
    return report(prefix + unexpected(tool, error.what()) + " (a file name that starts with '-' " +
                      "is written ./" + option + ", or after --: -- " + option + ")",
                  USAGE);
  } catch (const CLI::ParseError& error) {
    const std::string command = commandOf(tool);
    return report((command.empty() ? std::string() : command + ": ") + error.what() +
                      " (see quorvanel " + (command.empty() ? "" : command + " ") + "--help)",
                  USAGE);
  } catch (const UsageError& error) {
    return report(error.what(), USAGE);
  } catch (const ToolError& error) {
    return report(error.what(), FAILURE);
  } catch (const std::bad_alloc&) {
    return report(commandOf(tool) + ": out of memory", FAILURE);
  } catch (const std::exception& error) {
    return report(commandOf(tool) + ": " + error.what(), FAILURE);
  } catch (...) {
    return report(commandOf(tool) + ": failed for an unknown reason", FAILURE);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  catchTerminatingSignals();
  CLI::App tool(
      "Render, inspect and plot the Quorvanel signal generator through a substitute "
      "host",
      "quorvanel");
  tool.set_version_flag(VERSION_FLAG, VERSION);
  tool.require_subcommand(1);
  tool.fallthrough(false);
  // A repeated option takes its last value, as in most tools.
  tool.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  addRenderCommand(tool);
  addPropsCommand(tool);
  addPlotCommand(tool);
  for (CLI::App* command : tool.get_subcommands([](CLI::App*) { return true; })) {
    command->set_version_flag(VERSION_FLAG, VERSION);
  }
  const int status = run(tool, argc, argv);
  if (status != 0) {
    return status;  // already reported
  }
  // What is still buffered for standard output, help and version included, must arrive too.
  errno = 0;
  const int flushed = std::fflush(stdout);
  const int why = errno;
  if (flushed != 0 || std::ferror(stdout) != 0 || !std::cout) {
    return report(std::string("standard output: cannot write: ") +
                      (why != 0 ? std::strerror(why) : "write error"),
                  FAILURE);
  }
  return status;
}
