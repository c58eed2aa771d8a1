// The program's entry: runs the game and turns the way it ended into the exit status.
#include "console/host.hpp"
#include "console/program_end.hpp"
#include "game/arguments.hpp"
#include "game/flow.hpp"
#include "game/program.hpp"

int main(int count, char** arguments) {
  const Command command = ReadCommandLine(count, arguments);
  if (command.answered) return *command.answered;
  if (command.window) host::UseWindow();
  try {
    RunGame();
  } catch (const ProgramEnd&) {
    return 0;
  } catch (const RunTimeError& error) {
    ReportRunTimeError(error);
    return 1;
  } catch (const host::TerminalEnd& end) {
    host::CloseDisplay();
    if (end.signal != 0) host::DieOf(end.signal);
    return 0;
  }
}
