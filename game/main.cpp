// The entry of both programs, the terminal's and the window's: runs the game and turns the
// way it ended into the exit status.
#include "console/errors.hpp"
#include "console/hand_over.hpp"
#include "console/host.hpp"
#include "console/program_end.hpp"
#include "console/screen.hpp"
#include "game/arguments.hpp"
#include "game/flow.hpp"
#include "game/places.hpp"
#include "game/program.hpp"

int main(int count, char** arguments) {
  const Command command = ReadCommandLine(count, arguments);
  if (command.answered) return *command.answered;
  try {
    // A window that cannot be had is a display the game cannot show, as the screen mode is.
    if (command.window && !host::ShowInWindow(arguments))
      FailWithError(RunError::badValue, ErrorPlace::screenMode);
    RunGame();
  } catch (const ProgramEnd&) {
    RestoreStartupDisplay();
    return 0;
  } catch (const RunTimeError& error) {
    ReportRunTimeError(error);
    return 1;
  } catch (const host::OutsideEnd& end) {
    host::CloseDisplay();
    if (end.signal != 0) host::DieOf(end.signal);
    return 0;
  }
}
