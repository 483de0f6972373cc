#pragma once

namespace quorvane::app::testing {

// The lobby's side of the table-in-front tests: the test program starts itself again as a
// second program, with the lobby's way of carrying out the bus's commands in its environment.
bool LobbyProgramWanted();
// Runs that lobby until the tests stop it; non-zero when it could not come up.
int RunLobbyProgram();

} // namespace quorvane::app::testing
