// WlBashCompletion: bash's completion of the webloom command, made from its declarations.
#include "WlBashCompletion.h"

#include "WlCommandLine.h"

namespace webloom {

namespace {

/// The word that tells the script's file completion what to offer.
const char* KindWord(TWlValueKind kind) {
  switch (kind) {
    case TWlValueKind::Form:
      return "form";
    case TWlValueKind::File:
      return "file";
    case TWlValueKind::Folder:
      return "folder";
    case TWlValueKind::Word:
      break;
  }
  return "";
}

/// The shell function's name: the program's name with anything but letters, digits and
/// underscores made an underscore.
std::string FunctionName(const std::string& program) {
  std::string name = "_";
  for (const char c : program)
    name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
  return name;
}

/// The case branch of one command: what follows each value option, then its options and
/// the kind of its argument.
void AppendCommand(std::string& out, const TWlCommand& command, const std::string& files) {
  out += "    " + command.Name() + ")\n      case $prev in\n";
  std::string options, argument;
  for (const TWlOptionInfo& option : command.Options()) {
    if (option.IsArgument()) {
      argument = KindWord(option.Kind);
      continue;
    }
    options += option.Name + " ";
    if (option.Value.empty()) continue;
    const std::string kind = KindWord(option.Kind);
    out += "        " + option.Name + ") ";
    out += kind.empty() ? "return" : files + " " + kind + "; return";
    out += " ;;\n";
  }
  out += "      esac\n      options='" + options + "--help' argument='" + argument + "' ;;\n";
}

}  // namespace

std::string WlBashCompletion(const TWlCommandLine& commandLine) {
  const std::string& program = commandLine.Program();
  const std::string function = FunctionName(program);
  const std::string files = function + "_files";  // completes the file names of a kind
  std::string commands;
  for (const auto& command : commandLine.Commands())
    commands += (commands.empty() ? "" : "|") + command->Name();

  std::string out = "# bash completion for " + program + ", written by `" + program +
                    " --completion bash` from its option declarations.\n";
  // File names are completed one a line, so that blanks in them survive.
  out +=
      files +
      "() {\n"
      "  compopt -o filenames 2>/dev/null\n"
      "  case $1 in\n"
      "    form) COMPREPLY=($(compgen -f -X '!*.wlf' -- \"$cur\") $(compgen -d -- \"$cur\")) ;;\n"
      "    folder) COMPREPLY=($(compgen -d -- \"$cur\")) ;;\n"
      "    *) COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
      "  esac\n"
      "}\n";
  out += function + "() {\n";
  out +=
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  local IFS=$'\\n' command='' options='' argument='' i\n"
      "  COMPREPLY=()\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    case ${COMP_WORDS[i]} in\n"
      "      " +
      commands +
      ") command=${COMP_WORDS[i]}; break ;;\n"
      "    esac\n"
      "  done\n"
      "  case $command in\n"
      "    '') options='" +
      commands + "|--help|--version' ;;\n";
  for (const auto& command : commandLine.Commands()) AppendCommand(out, *command, files);
  out += "  esac\n";
  out +=
      "  if [[ $cur == -* || -z $argument ]]; then\n"
      "    COMPREPLY=($(compgen -W \"${options//[ |]/$'\\n'}\" -- \"$cur\"))\n"
      "  else\n"
      "    " +
      files +
      " \"$argument\"\n"
      "  fi\n"
      "}\n";
  out += "complete -F " + function + " " + program + "\n";
  return out;
}

}  // namespace webloom
