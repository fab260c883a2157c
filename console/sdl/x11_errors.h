#pragma once

namespace numerology {

// Keeps Xlib from ending the program over a message sent to a window that is
// gone. SDL wakes its own event wait by sending the window a message through
// a second connection to the X server, also from the wait itself when the
// close button's message arrives. The server orders requests only within one
// connection, so a busy server may take the window's destruction first and
// answer the wake-up with BadWindow, which Xlib reads as SDL closes that
// connection, with Xlib's own handler back in place: it would print the error
// and end the program with status 1. Such a message is simply lost; every
// other error still goes to the handler there was. Called before SDL opens
// its connections, so that SDL keeps this handler as the one to put back.
void ignoreMessagesToGoneWindows();

}  // namespace numerology
