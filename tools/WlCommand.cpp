// WlCommand: one subcommand of the webloom command.
#include "WlCommand.h"

#include <CLI/CLI.hpp>

#include "WlOutputFile.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"

namespace webloom {

void TWlCommand::AddValueOption(CLI::App& command, const std::string& name,
                                std::optional<std::string>& slot, const std::string& help) {
  // Zero or one value per occurrence, all occurrences kept: the check after the parse
  // then words both faults itself instead of the parser's generic messages.
  const CLI::Option* option = command.add_option(name, help)
                                  ->expected(0, 1)
                                  ->take_all()
                                  ->each([&slot](const std::string& value) { slot = value; });
  FValueOptions.push_back({name, option, &slot});
}

void TWlCommand::CheckValueOptions() const {
  for (const TValueOption& option : FValueOptions) {
    if (option.Option->count() > 1) throw TWlUsageError{option.Name + " given twice"};
    if (option.Option->count() == 1 && (!*option.Slot || option.Slot->value().empty()))
      throw TWlUsageError{option.Name + " needs a value"};
  }
}

void TWlFormCommand::Define(CLI::App& command) {
  command.add_option("FORM", FForms, "the stored form");
  if (WritesOutput()) AddValueOption(command, "-o", FOutput, "write to FILE");
  DefineOptions(command);
}

void TWlFormCommand::DefineOptions(CLI::App&) {}

int TWlFormCommand::Run() {
  if (FForms.empty()) throw TWlUsageError{"missing FORM for " + Name()};
  if (FForms.size() > 1)
    throw TWlUsageError{"more than one form given ('" + FForms[0] + "' and '" + FForms[1] + "')"};
  const std::unique_ptr<vcl::TForm> form = vcl::LoadForm(FormPath(), WlClassList());
  return RunOn(*form);
}

void TWlFormCommand::Write(const std::string& bytes) const {
  if (FOutput)
    vcl::ReplaceFile(*FOutput, bytes);
  else
    WlWriteStandardOutput(bytes);
}

}  // namespace webloom
