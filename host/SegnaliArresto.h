#pragma once
// The host stops on SIGTERM and SIGINT through its event loop: the signal
// handler only writes the signal's number into a socket pair; the event
// loop reads it and closes every window as on a close request without
// asking (pending edits given up, locks released), lets the windows free
// their data modules and connections, and quits with exit code 0.
//
// The client library of the database installs handlers of its own for the
// same signals, which would shut every attachment down under the open
// windows: ours replace them, and a shutdown callback refuses the library's
// shutdown for a signal, so that the orderly stop below is the only one.

namespace warfhost {

// Installs the handlers (after the first attachment, which is when the
// client library installs its own). Safe to call again: the last call wins.
void InstallaArrestoSuSegnale();

} // namespace warfhost
